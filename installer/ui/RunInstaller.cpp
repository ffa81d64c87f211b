#include "installer/ui/RunInstaller.h"

#include <windows.h>

#include <cstdint>

#include "common/ProgramPath.h"
#include "installer/contract/InstallerGeometry.h"
#include "installer/engine/CallerNotifier.h"
#include "installer/engine/CommandLine.h"
#include "installer/engine/RunLog.h"
#include "installer/engine/TemporaryCopy.h"
#include "installer/run/HandOverRemoval.h"
#include "installer/resources/resource.h"
#include "installer/run/RunQuietly.h"
#include "installer/ui/InstallerWindow.h"
#include "window/MessageLoop.h"
#include "window/ResourceString.h"
#include "window/WindowPlacement.h"

namespace {

int RunWindow(RunMode mode, CCallerNotifier& notifier, const CRunLog& log, const std::wstring& manual,
              int showCommand)
{
    CMessageLoop loop;
    CInstallerWindow mainWindow(mode, &notifier, &log, &loop, manual);

    RECT rect{0, 0, InstallerGeometry::kPageSize.cx, InstallerGeometry::kPageSize.cy};
    AdjustWindowRect(&rect, WS_POPUP, FALSE);
    const HWND handle = mainWindow.CreateFrame(rect, LoadResourceString(IDR_MAINFRAME).c_str(), WS_POPUP);
    if (!handle)
        return 0;
    // As large as a page at the scale of the display the window comes up on.
    SizeToScale(handle, InstallerGeometry::kPageSize);
    CenterOnWorkArea(handle);
    ShowWindow(handle, showCommand);
    return loop.Run();
}

}  // namespace

int RunInstaller(const std::wstring& commandLine, int showCommand, CProgramStart& start)
{
    const RunRequest request = ParseCommandLine(commandLine);
    if (request.Mode == RunMode::None)
        return 0;
    const RunMode mode = request.Mode;
    const RunOptions& options = request.Options;

    // A quiet run and a removal handed over from the entry's copy, which nobody may have watched,
    // log by default.
    const bool logs = options.Quiet || IsTemporaryCopy(ProgramPath());
    const CRunLog log(options.LogFile.empty() && logs ? DefaultRunLogFile() : options.LogFile);
    log.Write(L"Started: " + ProgramPath() + L" " + commandLine);
    // What earlier removals left in the temporary folder, and this run's own copy there later.
    RemoveEarlierTemporaryCopies(ProgramPath());
    if (IsTemporaryCopy(ProgramPath()))
        DeleteAtNextSystemStart(ProgramPath());
    CCallerNotifier notifier(request.Window, request.Message, request.ApplicationId, request.Timeout);
    // A removal handed over reports from its new place and ends with its exit code.
    const int handedOver = mode == RunMode::Uninstall ? HandOverRemoval(commandLine, log, start) : kNotHandedOver;
    const int exitCode = handedOver != kNotHandedOver ? handedOver
                         : options.Quiet            ? RunQuietly(mode, notifier, log, options.Manual)
                                                    : RunWindow(mode, notifier, log, options.Manual, showCommand);
    log.Write(L"Exit code " + std::to_wstring(exitCode));
    return exitCode;
}
