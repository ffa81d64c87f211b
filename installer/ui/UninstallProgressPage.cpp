/*
 * Gives the progress page its removal and decides what follows. The result of RunProcedure, which
 * runs off the UI thread, reaches Finish on it.
 */
#include "installer/ui/UninstallProgressPage.h"

#include "installer/engine/InstallerTexts.h"
#include "installer/resources/resource.h"
#include "installer/ui/InstallerWindowMessages.h"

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
    // A completed removal is not reported here: the completion page does that once OK is pressed.
    if (result == InstallResult::Completed) {
        SendMessageW(View(), WM_NEXT_PAGE, 0, 0);
        return;
    }
    RequestClose();
    Notifier().ReportResult(result);
}
