#pragma once

#include "installer/ui/ProgressPage.h"

// The second page of Uninstall mode: runs the removal; after a completed removal the view moves on
// to the completion page, otherwise the installer closes and reports.
class CUninstallProgressPage : public CProgressPage {
public:
    CUninstallProgressPage(CCallerNotifier* notifier, CInstaller* installer, CInstallerPage* nextPage);

protected:
    InstallResult RunProcedure() override;
    void Finish(InstallResult result) override;
};
