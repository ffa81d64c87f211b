/*
 * Builds the run inside WM_CREATE and then only reacts: Start loads the engine, begins the
 * reports, creates the mode's pages as hidden children and shows the first. WM_NEXT_PAGE then
 * follows the link that the constructor gave the current page. The current page stays null until
 * Start picks one, and for good in mode None, so the methods that forward to it test it first.
 */
#include "installer/ui/InstallerView.h"

#include "installer/contract/InstallerGeometry.h"
#include "installer/ui/InstallerWindowMessages.h"

namespace {

constexpr RECT kPageRect{0, 0, InstallerGeometry::kPageSize.cx, InstallerGeometry::kPageSize.cy};

}  // namespace

// Two pages get the address of a member constructed after them, so a page's constructor may store
// its next page but not use it.
CInstallerView::CInstallerView(RunMode mode, CCallerNotifier* notifier, const CRunLog* log,
                               const std::wstring& manual)
    : m_mode(mode), m_notifier(notifier), m_installPage(notifier, &m_installer),
      m_confirmationPage(notifier, &m_installer, &m_uninstallPage),
      m_uninstallPage(notifier, &m_installer, &m_completePage), m_completePage(notifier, &m_installer)
{
    m_installer.SetLog(log);
    m_installer.ChooseManual(manual);
}

bool CInstallerView::PreTranslateMessage(const MSG& message)
{
    return m_currentPage && m_currentPage->PreTranslateMessage(message);
}

bool CInstallerView::IsBusy() const
{
    return m_currentPage && m_currentPage->IsBusy();
}

bool CInstallerView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_CREATE:
        Start();
        break;
    case WM_DESTROY:
        // The same test as in Start: without a timeout no timer was set.
        if (m_notifier->GetTimeout() > 0)
            KillTimer(Handle(), kAliveTimerId);
        break;
    case WM_SETFOCUS:
        if (m_currentPage)
            SetFocus(m_currentPage->Handle());
        break;
    case WM_TIMER:
        m_notifier->ReportAlive();
        break;
    case WM_NEXT_PAGE:
        NextPage();
        break;
    default:
        return CWindow::OnMessage(message, wParam, lParam, result);
    }
    result = 0;
    return true;
}

void CInstallerView::Start()
{
    // A failed load still shows the pages: the close request ends the program once the loop
    // takes it (in Install mode, after the worker's result).
    if (!m_installer.Load()) {
        // Posted, not sent: the main window is still inside its own WM_CREATE here.
        PostMessageW(GetParent(Handle()), WM_CLOSE, 0, 0);
        m_notifier->ReportFailed();
    }
    m_notifier->ReportStarted();
    if (m_notifier->GetTimeout() > 0)
        SetTimer(Handle(), kAliveTimerId, m_notifier->GetAlivePeriod(), nullptr);

    // The view is created with an empty rectangle, so the size comes from the constant: at 144
    // dots per inch, a width of 590 becomes 885.
    const RECT page = CDisplayScale::Of(Handle())(kPageRect);
    switch (m_mode) {
    case RunMode::Install:
        m_installPage.Create(Handle(), page, nullptr, WS_CHILD);
        // Set before ShowPage below, which starts the worker that reports to this page.
        m_installer.SetCallback(&m_installPage);
        m_currentPage = &m_installPage;
        break;
    case RunMode::Uninstall:
        m_confirmationPage.Create(Handle(), page, nullptr, WS_CHILD);
        m_uninstallPage.Create(Handle(), page, nullptr, WS_CHILD);
        m_completePage.Create(Handle(), page, nullptr, WS_CHILD);
        m_installer.SetCallback(&m_uninstallPage);
        m_currentPage = &m_confirmationPage;
        break;
    case RunMode::None:
        return;
    }
    m_currentPage->ShowPage();
}

void CInstallerView::LayOut(const CDisplayScale& scale)
{
    const RECT page = scale(kPageRect);
    for (CInstallerPage* each : Pages()) {
        SetWindowPos(each->Handle(), nullptr, page.left, page.top, page.right - page.left, page.bottom - page.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        each->LayOut(scale);
    }
}

// Only the pages of the mode have a window, so LayOut gets one page in Install mode and three in
// Uninstall mode.
std::vector<CInstallerPage*> CInstallerView::Pages()
{
    std::vector<CInstallerPage*> pages;
    for (CInstallerPage* each : {static_cast<CInstallerPage*>(&m_installPage),
                                 static_cast<CInstallerPage*>(&m_confirmationPage),
                                 static_cast<CInstallerPage*>(&m_uninstallPage),
                                 static_cast<CInstallerPage*>(&m_completePage)}) {
        if (each->Handle())
            pages.push_back(each);
    }
    return pages;
}

void CInstallerView::NextPage()
{
    CInstallerPage* next = m_currentPage ? m_currentPage->NextPage() : nullptr;
    if (!next)
        return;
    m_currentPage->HidePage();
    // Switched before ShowPage, which may start a worker: IsBusy must ask the new page by then.
    m_currentPage = next;
    m_currentPage->ShowPage();
    SetFocus(m_currentPage->Handle());
}
