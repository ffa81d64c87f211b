#pragma once

#include "installer/engine/InstallResult.h"
#include "installer/engine/InstallerCallback.h"
#include "installer/ui/InstallerPage.h"
#include "installer/ui/ProgressBar.h"

// A page that runs one of the engine's procedures on a worker thread and shows its progress:
// title, a two-line message and the bar. Busy from the worker's start until its result arrives.
// It is the engine's callback while its procedure runs.
class CProgressPage : public CInstallerPage, public CInstallerCallback {
public:
    bool IsBusy() const override { return m_busy; }
    // Shows the page and starts the worker.
    void ShowPage() override;

    // The engine's callback: the first runs on the worker thread; the progress is posted to the UI
    // thread and the shortcut sent there.
    int ShowMessage(const std::wstring& text, const std::wstring& caption, UINT type) override;
    void SetProgress(int percent) override;
    HRESULT CreateShortcut(const std::wstring& target, const std::wstring& link) override;

protected:
    CProgressPage(int bitmapId, CInstallerPage* nextPage, CCallerNotifier* notifier, CInstaller* installer,
                  const wchar_t* title, const wchar_t* activity);

    // Runs on the worker thread.
    virtual InstallResult RunProcedure() = 0;
    // On the UI thread, once the procedure has returned; the page is no longer busy.
    virtual void Finish(InstallResult result) = 0;

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void LayOutControls() override;

private:
    static void __cdecl WorkerThreadProc(void* page);

    const wchar_t* m_title;
    const wchar_t* m_activity;
    bool m_busy = false;
    CProgressBar m_progress;
};
