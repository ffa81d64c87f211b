#include "installer/ui/UninstallProgressPage.h"

#include "installer/engine/InstallerTexts.h"
#include "installer/resources/resource.h"
#include "installer/ui/InstallerMessages.h"

CUninstallProgressPage::CUninstallProgressPage(CCallerNotifier* notifier, CInstaller* installer,
                                               CInstallerPage* nextPage)
    : CProgressPage(IDB_UNINSTALL_ART, nextPage, notifier, installer, InstallerText::kUninstallTitle,
                    InstallerText::kUninstalling)
{
}

InstallResult CUninstallProgressPage::RunProcedure()
{
    return Installer().Uninstall();
}

void CUninstallProgressPage::Finish(InstallResult result)
{
    switch (result) {
    case InstallResult::Failed:
        RequestClose();
        Notifier().ReportFailed();
        break;
    case InstallResult::Cancelled:
        RequestClose();
        Notifier().ReportCancelled();
        break;
    case InstallResult::Completed:
        SendMessageW(View(), WM_NEXT_PAGE, 0, 0);
        break;
    }
}
