#pragma once

#include "installer/engine/CallerNotifier.h"
#include "installer/engine/CommandLine.h"
#include "installer/engine/Installer.h"
#include "installer/engine/RunLog.h"
#include "installer/ui/InstallProgressPage.h"
#include "installer/ui/UninstallCompletePage.h"
#include "installer/ui/UninstallConfirmationPage.h"
#include "installer/ui/UninstallProgressPage.h"
#include "window/DisplayScale.h"
#include "window/Window.h"

#include <vector>

// Fills the main window: loads the engine, reports the start, runs the alive timer and shows the
// pages of the mode one after another.
class CInstallerView : public CWindow {
public:
    // `log` is lent for the view's life.
    // `manual`: the InstallDirectory of the manual a removal takes (CInstaller::ChooseManual).
    CInstallerView(RunMode mode, CCallerNotifier* notifier, const CRunLog* log, const std::wstring& manual);

    // The current page's answers.
    bool PreTranslateMessage(const MSG& message);
    bool IsBusy() const;
    // Lays every page out again at `scale`.
    void LayOut(const CDisplayScale& scale);

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Start();
    std::vector<CInstallerPage*> Pages();
    void NextPage();

    RunMode m_mode;
    CCallerNotifier* m_notifier;
    CInstaller m_installer;
    CInstallerPage* m_currentPage = nullptr;
    CInstallProgressPage m_installPage;
    CUninstallConfirmationPage m_confirmationPage;
    CUninstallProgressPage m_uninstallPage;
    CUninstallCompletePage m_completePage;
};
