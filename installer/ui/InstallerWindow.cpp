/*
 * Ties the view to the message loop: between WM_CREATE and WM_DESTROY the window is registered as
 * the loop's filter and hands queued messages on to the view's current page. The loop is only lent
 * and must outlive the window, whose destructor can still lead to WM_DESTROY.
 */
#include "installer/ui/InstallerWindow.h"

#include "installer/InstallerInstanceName.h"
#include "installer/resources/resource.h"

CInstallerWindow::CInstallerWindow(RunMode mode, CCallerNotifier* notifier, const CRunLog* log, CMessageLoop* loop,
                                   const std::wstring& manual)
    : m_view(mode, notifier, log, manual), m_notifier(notifier), m_loop(loop)
{
}

bool CInstallerWindow::PreTranslateMessage(MSG& message)
{
    return m_view.PreTranslateMessage(message);
}

bool CInstallerWindow::OnIdle()
{
    return false;
}

CWindowClass& CInstallerWindow::WindowClass()
{
    static CWindowClass windowClass =
        CWindowClass::Own(kInstallerInstanceName, 0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), IDC_ARROW,
                          IDR_MAINFRAME);
    return windowClass;
}

void CInstallerWindow::OnScaleChanged(const CDisplayScale& scale)
{
    m_view.LayOut(scale);
}

bool CInstallerWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_CREATE:
        SetClient(m_view.Create(Handle(), RECT{0, 0, 0, 0}, nullptr,
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
        m_loop->AddMessageFilter(this);
        m_loop->AddIdleHandler(this);
        result = 0;
        return true;
    case WM_DESTROY:
        m_loop->RemoveMessageFilter(this);
        m_loop->RemoveIdleHandler(this);
        PostQuitMessage(m_notifier->GetExitCode());
        result = 0;
        return true;
    case WM_CLOSE:
        // Swallowed here, the close never reaches the default handling, which would destroy the
        // page that the worker still posts to. It is not remembered either: a progress page has to
        // request a new one when its worker is done.
        if (m_view.IsBusy()) {
            result = 0;
            return true;
        }
        break;
    default:
        break;
    }
    return CFrameWindow::OnMessage(message, wParam, lParam, result);
}
