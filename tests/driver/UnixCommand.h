#pragma once

#include <string>
#include <vector>

// Wine's own way out to the Unix side, for what the Windows calls cannot do under Wine (folder
// links, a native copy to compare with, quick clean-ups). Both fail outside Wine.

namespace leaftest {

// The Unix path of a Windows path, or empty text.
std::string UnixPath(const std::wstring& path);

// The Unix path of an entry that need not exist yet, or that is a link: its folder's Unix path and
// its own name, so that a link is named, not what it points to.
std::string UnixPathOfNewEntry(const std::wstring& path);

// Runs a Unix program (found on PATH) to its end; true when it exited with 0.
bool RunUnixProgram(const std::vector<std::string>& arguments);

}  // namespace leaftest
