/*
 * Shows the outcome of a finished removal and waits for one button. WM_CREATE builds the title,
 * the text and the OK button and then lays them out; a click asks the window to close and tells
 * the caller that the run completed.
 */
#include "installer/ui/UninstallCompletePage.h"

#include "installer/engine/InstallerTexts.h"
#include "installer/resources/resource.h"
#include "window/HandleDialogKeys.h"

CUninstallCompletePage::CUninstallCompletePage(CCallerNotifier* notifier, CInstaller* installer)
    : CInstallerPage(IDB_UNINSTALL_ART, nullptr, notifier, installer)
{
}

bool CUninstallCompletePage::PreTranslateMessage(const MSG& message)
{
    // The last argument, where the confirmation page passes IDCANCEL, is 0: this page has no
    // button to cancel with.
    return HandleDialogKeys(Handle(), message, IDOK, 0);
}

void CUninstallCompletePage::LayOutControls()
{
    m_okButton.Place(Scale(), InstallerGeometry::kRightButton);
}

bool CUninstallCompletePage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_CREATE:
        CreateTitle(InstallerText::kUninstallTitle);
        CreateMessageBlock(Translate(InstallerText::kUninstallCompleted), InstallerGeometry::kCompletionMessage);
        // Created with an empty rectangle; LayOutControls gives it its place.
        m_okButton.Create(Handle(), RECT{}, nullptr, CHotButton::kStyle, 0, IDOK);
        m_okButton.SetDefault(true);
        SetWindowTextW(m_okButton.Handle(), Translate(InstallerText::kOkButton).c_str());
        LayOut(CDisplayScale::Of(Handle()));
        result = 0;
        return true;
    case WM_COMMAND:
        if (wParam == MAKEWPARAM(IDOK, BN_CLICKED)) {
            RequestClose();
            Notifier().ReportCompleted();
            result = 0;
            return true;
        }
        break;
    default:
        break;
    }
    return CInstallerPage::OnMessage(message, wParam, lParam, result);
}
