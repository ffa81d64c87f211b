/*
 * Maps an installer folder and the all-users choice to a CSIDL number, the form that
 * CInstallerLocations::SpecialFolder takes.
 */
#include "installer/engine/InstallerFolders.h"

#include <windows.h>
#include <shlobj.h>

int FolderCsidl(InstallerFolder folder, bool administrator)
{
    switch (folder) {
    case InstallerFolder::RecordBase:
        return administrator ? CSIDL_COMMON_APPDATA : CSIDL_LOCAL_APPDATA;
    case InstallerFolder::DefaultDestination:
        return administrator ? CSIDL_PROGRAM_FILES : CSIDL_PERSONAL;
    case InstallerFolder::Desktop:
        return administrator ? CSIDL_COMMON_DESKTOPDIRECTORY : CSIDL_DESKTOPDIRECTORY;
    case InstallerFolder::StartMenuPrograms:
        return administrator ? CSIDL_COMMON_PROGRAMS : CSIDL_PROGRAMS;
    }
    // Reached only with a value outside the enumeration, as each of its members returns above.
    return -1;
}
