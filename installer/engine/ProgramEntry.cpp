#include <windows.h>
#include <objbase.h>

#include "common/KernelHandle.h"
#include "installer/engine/InstallerInstanceName.h"
#include "installer/ui/Run.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int showCommand)
{
    // The program runs from removable or downloaded media: a DLL planted beside it must never load.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);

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
