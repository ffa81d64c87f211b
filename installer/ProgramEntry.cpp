#include <windows.h>

#include <string>

#include "common/ComApartment.h"
#include "common/ProgramPath.h"
#include "common/ProgramStart.h"
#include "installer/engine/CommandLine.h"
#include "installer/engine/RunLog.h"
#include "installer/engine/TemporaryCopy.h"
#include "installer/InstallerInstanceName.h"
#include "installer/ui/RunInstaller.h"

namespace {

// Another installer's window is open, which this run leaves alone: a person sees that window
// brought forward, while a quiet run, which nobody watches, fails at once with its reason in the
// log rather than wait for a window that may stay open for as long as its user likes.
int EndBesideAnotherRun(const std::wstring& commandLine)
{
    const RunOptions options = ParseCommandLine(commandLine).Options;
    if (!options.Quiet)
        return 0;
    const CRunLog log(options.LogFile.empty() ? DefaultRunLogFile() : options.LogFile);
    log.Write(L"Started: " + ProgramPath() + L" " + commandLine);
    log.Write(L"Another run of the installer is open: this one does nothing.");
    log.Write(L"Exit code 1");
    return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int showCommand)
{
    // Held until the process ends: it marks the running instance. A removal handed over from the
    // copy beside the record waits for that copy to end, as it deletes the copy's file.
    CProgramStart start(kInstallerInstanceName);
    if (!start.IsFirstInstance() && !(IsTemporaryCopy(ProgramPath()) && start.WaitUntilFirst(30000)))
        return EndBesideAnotherRun(commandLine);

    // Shortcuts are written on this thread.
    const CComApartment apartment;
    return RunInstaller(commandLine, showCommand, start);
}
