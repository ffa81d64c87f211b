#include "installer/ui/RunInstaller.h"

#include <windows.h>

#include <cstdint>

#include "installer/engine/CallerNotifier.h"
#include "installer/engine/CommandLine.h"
#include "installer/resources/resource.h"
#include "installer/ui/InstallerWindow.h"
#include "window/MessageLoop.h"
#include "window/ResourceString.h"
#include "window/WindowPlacement.h"

int RunInstaller(const std::wstring& commandLine, int showCommand)
{
    RunMode mode = RunMode::None;
    uint32_t window = 0;
    uint32_t message = 0;
    uint32_t applicationId = 0;
    int32_t timeout = 0;
    if (!ParseCommandLine(commandLine, mode, window, message, applicationId, timeout))
        return 0;

    CMessageLoop loop;
    CCallerNotifier notifier(window, message, applicationId, timeout);
    CInstallerWindow mainWindow(mode, &notifier, &loop);

    RECT rect{0, 0, 590, 407};
    AdjustWindowRect(&rect, WS_POPUP, FALSE);
    const HWND handle = mainWindow.CreateFrame(rect, LoadResourceString(IDR_MAINFRAME).c_str(), WS_POPUP);
    if (!handle)
        return 0;
    CenterOnWorkArea(handle);
    ShowWindow(handle, showCommand);
    return loop.Run();
}
