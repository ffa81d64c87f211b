/*
 * Turns the build's program paths, given as UTF-8 macros, into Windows paths.
 */
#include "tests/driver/ProgramPaths.h"

#include "tests/driver/FileSystem.h"

namespace leaftest {

std::wstring LeafsetExe()
{
    return ToWindowsPath(LEAFTEST_LEAFSET_EXE);
}

std::wstring StartExe()
{
    return ToWindowsPath(LEAFTEST_START_EXE);
}

std::wstring ToWindowsPath(const std::string& unixPath)
{
    std::wstring path = FromUtf8(unixPath);
    for (wchar_t& c : path) {
        if (c == L'/')
            c = L'\\';
    }
    // Checked after the slashes are turned, so a leading slash now shows as a backslash; "C:\a\b"
    // gets no prefix.
    if (!path.empty() && path[0] == L'\\')
        path.insert(0, L"Z:");
    return path;
}

}  // namespace leaftest
