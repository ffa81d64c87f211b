#pragma once

#include <string>

namespace leaftest {

// Windows paths of the programs built in this build tree.
std::wstring LeafsetExe();
std::wstring StartExe();

// The Windows path under which a Windows program sees a Unix path: Wine maps the Unix root to
// drive Z:, so "/work/a/b" becomes "Z:\work\a\b". Any other path (a native build's "C:/a/b") only
// has its slashes turned. The Unix path is UTF-8.
std::wstring ToWindowsPath(const std::string& unixPath);

}  // namespace leaftest
