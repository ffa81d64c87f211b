#pragma once

#include <vector>

#include "common/KeyDescription.h"

// The optional picture that replaces the launcher's built-in background.
inline constexpr wchar_t kBackgroundFileKey[] = L"BackgroundFile";
constexpr int kBackgroundWidth = 460;
constexpr int kBackgroundHeight = 345;

// Every key of Configuration\Leafrun.properties, in the order the launcher reads them; <name>
// stands for each name that Languages lists.
const std::vector<KeyDescription>& LauncherConfigurationKeys();
