#pragma once

#include "installer/engine/CallerNotifier.h"
#include "installer/engine/CommandLine.h"
#include "installer/engine/RunLog.h"
#include "installer/ui/InstallerView.h"
#include "window/FrameWindow.h"
#include "window/IdleHandler.h"
#include "window/MessageFilter.h"
#include "window/MessageLoop.h"

// The installer's borderless main window, filled by the view. It refuses to close while a worker
// runs and, when destroyed, ends the message loop with the notifier's exit code.
class CInstallerWindow : public CFrameWindow, public CMessageFilter, public CIdleHandler {
public:
    CInstallerWindow(RunMode mode, CCallerNotifier* notifier, const CRunLog* log, CMessageLoop* loop,
                     const std::wstring& manual);
    // A window still there is destroyed here, where its WM_DESTROY handler still runs.
    ~CInstallerWindow() override { Destroy(); }

    bool PreTranslateMessage(MSG& message) override;
    bool OnIdle() override;

protected:
    CWindowClass& WindowClass() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnScaleChanged(const CDisplayScale& scale) override;

private:
    CInstallerView m_view;
    CCallerNotifier* m_notifier;
    CMessageLoop* m_loop;
};
