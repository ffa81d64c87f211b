#include <windows.h>
#include <objbase.h>

#include "common/ProgramPath.h"
#include "common/ProgramStart.h"
#include "installer/engine/TemporaryCopy.h"
#include "installer/InstallerInstanceName.h"
#include "installer/ui/RunInstaller.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int showCommand)
{
    // Held until the process ends: it marks the running instance. A removal handed over from the
    // copy beside the record waits for that copy to end, as it deletes the copy's file.
    CProgramStart start(kInstallerInstanceName);
    if (!start.IsFirstInstance() && !(IsTemporaryCopy(ProgramPath()) && start.WaitUntilFirst(30000)))
        return 0;

    // Shortcuts are written on this thread.
    CoInitialize(nullptr);
    const int exitCode = RunInstaller(commandLine, showCommand);
    CoUninitialize();
    return exitCode;
}
