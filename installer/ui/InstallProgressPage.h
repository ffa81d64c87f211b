#pragma once

#include "installer/ui/ProgressPage.h"

// The only page of Install mode: runs the installation, then closes the installer and reports.
class CInstallProgressPage : public CProgressPage {
public:
    CInstallProgressPage(CCallerNotifier* notifier, CInstaller* installer);

protected:
    InstallResult RunProcedure() override;
    void Finish(InstallResult result) override;
};
