#include <windows.h>
#include <objbase.h>

#include "common/ProgramStart.h"
#include "installer/InstallerInstanceName.h"
#include "installer/ui/RunInstaller.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int showCommand)
{
    // Held until the process ends: it marks the running instance.
    const CProgramStart start(kInstallerInstanceName);
    if (!start.IsFirstInstance())
        return 0;

    // Shortcuts are written on this thread.
    CoInitialize(nullptr);
    const int exitCode = RunInstaller(commandLine, showCommand);
    CoUninitialize();
    return exitCode;
}
