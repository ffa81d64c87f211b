#pragma once

#include "launcher/ui/LauncherView.h"
#include "window/FrameWindow.h"
#include "window/MessageFilter.h"
#include "window/MessageLoop.h"

// The launcher's top-level window, filled by its view. Its class carries the single-instance
// name, by which a second launcher finds it; closing it ends the loop with code 1.
class CLauncherWindow : public CFrameWindow, public CMessageFilter {
public:
    // The window registers with `loop` while it exists.
    explicit CLauncherWindow(CMessageLoop& loop) : m_loop(loop) {}
    // A window still there is destroyed here, where its WM_DESTROY handler still runs.
    ~CLauncherWindow() override { Destroy(); }

    bool PreTranslateMessage(MSG& message) override;

protected:
    CWindowClass& WindowClass() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnScaleChanged(const CDisplayScale& scale) override;

private:
    CMessageLoop& m_loop;
    CLauncherView m_view;
};
