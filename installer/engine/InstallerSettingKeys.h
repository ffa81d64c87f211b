#pragma once

#include <vector>

#include "common/KeyDescription.h"

// The size of the installer's side art, built in or from InstallArtFile and UninstallArtFile.
constexpr int kSideArtWidth = 200;
constexpr int kSideArtHeight = 400;

// Every key of Leafset.properties, in the order the installer reads them.
const std::vector<KeyDescription>& InstallerSettingKeys();
