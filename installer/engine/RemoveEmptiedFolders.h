#pragma once

#include <string>

// Removes `folder` and, where it lies below `stop`, its parents as far as they are empty, stopping at
// `stop` (which stays). A folder that is not below `stop` is removed alone. A folder that still holds
// something stays; nothing is reported.
void RemoveEmptiedFolders(const std::wstring& folder, const std::wstring& stop);
