/*
 * Answers the installer's questions about program path and special folders from the running
 * system, giving empty text for a folder that cannot be found.
 */
#include "installer/engine/InstallerLocations.h"

#include <windows.h>
#include <shlobj.h>

#include "common/ProgramPath.h"

namespace {

class CSystemLocations : public CInstallerLocations {
public:
    std::wstring ModulePath() const override { return ProgramPath(); }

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
    // Built on the first call and shared by all callers, so the reference stays valid after
    // return.
    static const CSystemLocations locations;
    return locations;
}
