#pragma once

#include <string>

#include "checker/CheckReport.h"
#include "checker/PropertiesSource.h"

// Checks the optional picture that `key` of the file `name` (read into `source`) names, relative to
// `folder`: it must be a BMP of `width` x `height` pixels that the programs load. Otherwise `shows`
// (such as "the launcher shows its built-in background") says what the user sees instead.
void CheckPictureKey(const CPropertiesSource& source, const std::wstring& name, const std::wstring& folder,
                     const std::wstring& key, int width, int height, const std::wstring& shows,
                     CCheckReport& report);
