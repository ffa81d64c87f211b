#pragma once

#include <string>
#include <vector>

// The English texts each program looks up in its messages file, exactly as its code writes them.
// Kept in step with the literals in installer/ and launcher/ by hand.
const std::vector<std::wstring>& InstallerTexts();
const std::vector<std::wstring>& LauncherTexts();
