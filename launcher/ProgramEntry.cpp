#include <windows.h>

#include "common/ProgramStart.h"
#include "launcher/LauncherInstanceName.h"
#include "launcher/ui/RunLauncher.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    // Held until the process ends, so the name stays taken while this launcher runs.
    const CProgramStart start(kLauncherInstanceName);
    if (!start.IsFirstInstance())
        return 0;
    return RunLauncher(showCommand);
}
