#include "installer/engine/InstallerLocations.h"

#include <windows.h>
#include <shlobj.h>

namespace {

class CSystemLocations : public CInstallerLocations {
public:
    std::wstring ModulePath() const override
    {
        wchar_t buffer[MAX_PATH + 1] = {};
        const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH + 1);
        // A cut path names some other file.
        if (length == 0 || length >= MAX_PATH + 1)
            return std::wstring();
        return std::wstring(buffer, length);
    }

    std::wstring SpecialFolder(int csidl) const override
    {
        wchar_t buffer[MAX_PATH] = {};
        if (!SHGetSpecialFolderPathW(nullptr, buffer, csidl, FALSE))
            return std::wstring();
        return buffer;
    }
};

}  // namespace

const CInstallerLocations& SystemLocations()
{
    static const CSystemLocations locations;
    return locations;
}
