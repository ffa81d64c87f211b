#include "launcher/ui/RunLauncher.h"

#include "common/ComApartment.h"
#include "launcher/engine/LauncherConfigurationKeys.h"
#include "launcher/resources/resource.h"
#include "launcher/ui/LauncherWindow.h"
#include "window/ResourceString.h"
#include "window/WindowPlacement.h"

namespace {

int RunLauncherWindow(int showCommand)
{
    constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
    CMessageLoop loop;
    CLauncherWindow window(loop);
    // The client area is exactly as large as the background picture.
    RECT rect = {0, 0, kBackgroundWidth, kBackgroundHeight};
    AdjustWindowRect(&rect, kStyle, FALSE);
    const std::wstring title = LoadResourceString(IDR_MAINFRAME);
    if (!window.CreateFrame(rect, title.c_str(), kStyle))
        return 0;
    // As large as the background at the scale of the display the window comes up on.
    SizeToScale(window.Handle(), SIZE{kBackgroundWidth, kBackgroundHeight});
    CenterOnWorkArea(window.Handle());
    ShowWindow(window.Handle(), showCommand);
    return loop.Run();
}

} // namespace

int RunLauncher(int showCommand)
{
    // Assistive technology calls the language list's accessible object through this thread's
    // messages, as it does the objects of a single-threaded apartment.
    const CComApartment apartment;
    return RunLauncherWindow(showCommand);
}
