#include <windows.h>

#include "launcher/LauncherInstanceName.h"
#include "launcher/RunLauncher.h"
#include "common/KernelHandle.h"

namespace {

// The launcher runs from removable media: no DLL is ever to be taken from its folder. Looked up
// rather than imported, so that a Windows 7 without the update that added the function still
// starts the launcher.
void LoadDllsFromSystemFolderOnly()
{
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDllDirectories = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (setDefaultDllDirectories)
        setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    LoadDllsFromSystemFolderOnly();

    // Held until the process ends, so the name stays taken while this launcher runs.
    const CKernelHandle instance(CreateMutexW(nullptr, TRUE, kLauncherInstanceName));
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        if (HWND first = FindWindowW(kLauncherInstanceName, nullptr))
            SetForegroundWindow(first);
        return 0;
    }
    return RunLauncher(showCommand);
}
