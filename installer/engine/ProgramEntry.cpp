#include <windows.h>
#include <objbase.h>

#include "common/KernelHandle.h"
#include "common/LoadDllsFromSystemFolderOnly.h"
#include "installer/engine/InstallerInstanceName.h"
#include "installer/ui/Run.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int showCommand)
{
    LoadDllsFromSystemFolderOnly();

    // Held until the process ends: it marks the running instance.
    const CKernelHandle instance(CreateMutexW(nullptr, TRUE, kInstallerInstanceName));
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        if (HWND running = FindWindowW(kInstallerInstanceName, nullptr))
            SetForegroundWindow(running);
        return 0;
    }

    // Shortcuts are written on this thread.
    CoInitialize(nullptr);
    const int exitCode = Run(commandLine, showCommand);
    CoUninitialize();
    return exitCode;
}
