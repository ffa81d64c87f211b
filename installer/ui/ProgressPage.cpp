#include "installer/ui/ProgressPage.h"

#include "installer/engine/InstallerTexts.h"
#include "installer/engine/ShortcutWriter.h"
#include "installer/ui/InstallerWindowMessages.h"
#include "installer/ui/WorkerThread.h"

CProgressPage::CProgressPage(int bitmapId, CInstallerPage* nextPage, CCallerNotifier* notifier,
                             CInstaller* installer, const wchar_t* title, const wchar_t* activity)
    : CInstallerPage(bitmapId, nextPage, notifier, installer), m_title(title), m_activity(activity)
{
}

void CProgressPage::ShowPage()
{
    CInstallerPage::ShowPage();
    if (StartWorkerThread(&CProgressPage::WorkerThreadProc, this)) {
        // Set before this thread can handle anything the worker sends.
        m_busy = true;
        return;
    }
    // No result will ever arrive: end as a failure rather than stay open for good.
    RequestClose();
    Notifier().ReportFailed();
}

int CProgressPage::ShowMessage(const std::wstring& text, const std::wstring& caption, UINT type)
{
    // Runs on the worker thread; the UI thread goes on handling its messages meanwhile.
    return MessageBoxW(MainWindow(), text.c_str(), caption.c_str(), type);
}

void CProgressPage::SetProgress(int percent)
{
    // Posted: the copy goes on while this thread paints the bar.
    PostMessageW(Handle(), WM_SET_PROGRESS, static_cast<WPARAM>(percent), 0);
}

HRESULT CProgressPage::CreateShortcut(const std::wstring& target, const std::wstring& link)
{
    return static_cast<HRESULT>(SendMessageW(Handle(), WM_CREATE_SHORTCUT, reinterpret_cast<WPARAM>(target.c_str()),
                                             reinterpret_cast<LPARAM>(link.c_str())));
}

void CProgressPage::LayOutControls()
{
    m_progress.SetScale(Scale());
    const RECT bar = Scale().Box(232, 189, CProgressBar::kSize);
    SetWindowPos(m_progress.Handle(), nullptr, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void __cdecl CProgressPage::WorkerThreadProc(void* argument)
{
    auto* page = static_cast<CProgressPage*>(argument);
    const InstallResult result = page->RunProcedure();
    // Posted behind the last progress value, which a sent message would overtake. A result that
    // cannot be posted is still sent: the page waits for it.
    if (!PostMessageW(page->Handle(), WM_WORKER_DONE, static_cast<WPARAM>(result), 0))
        SendMessageW(page->Handle(), WM_WORKER_DONE, static_cast<WPARAM>(result), 0);
}

bool CProgressPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_CREATE:
        CreateTitle(m_title);
        CreateMessageBlock(Translate(m_activity) + L"\n" + Translate(InstallerText::kWaitForAWhile),
                           InstallerGeometry::kProgressMessage);
        m_progress.Create(Handle(), RECT{}, nullptr, WS_CHILD | WS_VISIBLE);
        m_progress.SetName(Translate(m_activity));
        LayOut(CDisplayScale::Of(Handle()));
        result = 0;
        return true;
    case WM_SET_PROGRESS:
        m_progress.SetPos(static_cast<int>(wParam));
        result = 0;
        return true;
    case WM_CREATE_SHORTCUT:
        // Only this thread initialised COM; the texts belong to the waiting worker.
        result = WriteShortcut(reinterpret_cast<const wchar_t*>(wParam), reinterpret_cast<const wchar_t*>(lParam));
        return true;
    case WM_WORKER_DONE:
        m_busy = false;
        Finish(static_cast<InstallResult>(wParam));
        result = 0;
        return true;
    default:
        return CInstallerPage::OnMessage(message, wParam, lParam, result);
    }
}
