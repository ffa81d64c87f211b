#include <windows.h>

#include "launcher/LauncherInstanceName.h"
#include "launcher/RunLauncher.h"
#include "common/KernelHandle.h"
#include "common/LoadDllsFromSystemFolderOnly.h"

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
