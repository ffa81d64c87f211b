/*
 * Runs the installation on the worker thread; its result comes back on the UI thread, where the
 * busy flag is already clear and the posted close can succeed.
 */
#include "installer/ui/InstallProgressPage.h"

#include "installer/engine/InstallerTexts.h"
#include "installer/resources/resource.h"

CInstallProgressPage::CInstallProgressPage(CCallerNotifier* notifier, CInstaller* installer)
    : CProgressPage(IDB_INSTALL_ART, nullptr, notifier, installer, InstallerText::kInstallTitle,
                    InstallerText::kInstalling)
{
}

InstallResult CInstallProgressPage::RunProcedure()
{
    return Installer().Install();
}

void CInstallProgressPage::Finish(InstallResult result)
{
    RequestClose();
    Notifier().ReportResult(result);
}
