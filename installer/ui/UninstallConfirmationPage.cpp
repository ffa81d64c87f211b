/*
 * Asks before anything is removed and turns the answer into either the next page or the end of the
 * run. Layout builds the controls at WM_CREATE; afterwards the two buttons speak through
 * WM_COMMAND, where a click decides and a change of focus moves the default button.
 * PreTranslateMessage reads that default button for Enter, so focus and keyboard handling share
 * m_defaultButton.
 */
#include "installer/ui/UninstallConfirmationPage.h"

#include "common/FormatText.h"
#include "installer/engine/InstallerTexts.h"
#include "installer/resources/resource.h"
#include "installer/ui/InstallerWindowMessages.h"
#include "window/HandleDialogKeys.h"

CUninstallConfirmationPage::CUninstallConfirmationPage(CCallerNotifier* notifier, CInstaller* installer,
                                                       CInstallerPage* nextPage)
    : CInstallerPage(IDB_UNINSTALL_ART, nextPage, notifier, installer)
{
}

bool CUninstallConfirmationPage::PreTranslateMessage(const MSG& message)
{
    return HandleDialogKeys(Handle(), message, m_defaultButton.Id(), IDCANCEL);
}

bool CUninstallConfirmationPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_CREATE) {
        Layout();
        result = 0;
        return true;
    }
    if (message == WM_COMMAND) {
        const WORD id = LOWORD(wParam);
        const WORD code = HIWORD(wParam);
        if (id == IDCANCEL && code == BN_CLICKED) {
            Installer().Log(L"The removal was cancelled before it began.");
            RequestClose();
            Notifier().ReportCancelled();
        } else if (id == IDCANCEL && code == BN_SETFOCUS) {
            // Without this move Enter would still confirm the removal while Cancel has the focus.
            // A button sends BN_SETFOCUS only if its style includes BS_NOTIFY.
            m_defaultButton.MoveTo(m_cancelButton.Handle());
        } else if (id == IDOK && code == BN_CLICKED) {
            Installer().Log(L"The removal was confirmed.");
            // Sent, not posted: the call returns only after the view has handled the change of
            // page.
            SendMessageW(View(), WM_NEXT_PAGE, 0, 0);
        } else if (id == IDOK && code == BN_SETFOCUS) {
            m_defaultButton.MoveTo(m_uninstallButton.Handle());
        } else {
            return CInstallerPage::OnMessage(message, wParam, lParam, result);
        }
        result = 0;
        return true;
    }
    return CInstallerPage::OnMessage(message, wParam, lParam, result);
}

void CUninstallConfirmationPage::Layout()
{
    CreateTitle(InstallerText::kUninstallTitle);
    CreateMessageBlock(Translate(InstallerText::kStartUninstalling), InstallerGeometry::kConfirmationMessage);
    // Floating-point division keeps the fraction: 1,572,864 bytes give 1.5, where whole numbers
    // would give 1.
    const double megabytes = static_cast<double>(Installer().GetInstalledTotalSize()) / (1024.0 * 1024.0);
    CreateMessageBlock(FormatText(Translate(InstallerText::kManualAndSize), {Installer().GetInstalledManualName(), megabytes}),
                       InstallerGeometry::kConfirmationDetails);

    m_cancelButton.Create(Handle(), RECT{}, nullptr, CHotButton::kStyle, 0, IDCANCEL);
    SetWindowTextW(m_cancelButton.Handle(), Translate(InstallerText::kCancelButton).c_str());
    m_uninstallButton.Create(Handle(), RECT{}, nullptr, CHotButton::kStyle, 0, IDOK);
    m_uninstallButton.SetDefault(true);
    SetWindowTextW(m_uninstallButton.Handle(), Translate(InstallerText::kUninstallButton).c_str());
    // The button's window must exist before its handle is taken here. Until the focus moves, Enter
    // confirms the removal.
    m_defaultButton = CDefaultButton(m_uninstallButton.Handle());
    LayOut(CDisplayScale::Of(Handle()));
}

void CUninstallConfirmationPage::LayOutControls()
{
    m_cancelButton.Place(Scale(), InstallerGeometry::kLeftButton);
    m_uninstallButton.Place(Scale(), InstallerGeometry::kRightButton);
}
