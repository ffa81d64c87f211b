/*
 * Reaches Wine's own exports, looked up at run time so that the code links and starts without them
 * too. A lookup yields null where the export is absent, which the callers turn into empty text or
 * false.
 */
#include "tests/driver/UnixCommand.h"

#include <windows.h>

#include "common/FileNameOf.h"
#include "tests/driver/FileSystem.h"

namespace {

using UnixFileNameFunction = char*(CDECL*)(const wchar_t*);
using UnixSpawnFunction = LONG(CDECL*)(char* const* arguments, int wait);

template <typename Function>
Function WineExport(const wchar_t* module, const char* name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(module), name)));
}

}  // namespace

namespace leaftest {

std::string UnixPath(const std::wstring& path)
{
    const auto unixFileName =
        WineExport<UnixFileNameFunction>(L"kernel32.dll", "wine_get_unix_file_name");
    if (unixFileName == nullptr)
        return std::string();
    char* name = unixFileName(path.c_str());
    if (name == nullptr)
        return std::string();
    std::string result = name;
    // The returned name was allocated on the process heap and belongs to the caller, so it is
    // freed once copied.
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

std::string UnixPathOfNewEntry(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        return std::string();
    // For C:\a\b only C:\a is looked up, and /b is then appended to its Unix path.
    const std::string folder = UnixPath(path.substr(0, slash));
    if (folder.empty())
        return std::string();
    return folder + "/" + ToUtf8(FileNameOf(path));
}

bool RunUnixProgram(const std::vector<std::string>& arguments)
{
    const auto spawn = WineExport<UnixSpawnFunction>(L"ntdll.dll", "__wine_unix_spawnvp");
    if (spawn == nullptr || arguments.empty())
        return false;
    // The spawn call takes char pointers that are not const, so they point into a copy, which must
    // outlive the call.
    std::vector<std::string> owned = arguments;
    std::vector<char*> argv;
    for (std::string& argument : owned)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    return spawn(argv.data(), TRUE) == 0;
}

}  // namespace leaftest
