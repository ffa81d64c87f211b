#pragma once

#include <string>

// Removes `folder` and its parents as far as they are empty, stopping at `stop` (which stays) or at
// the root. A folder that still holds something stays; nothing is reported.
void RemoveEmptiedFolders(const std::wstring& folder, const std::wstring& stop);
