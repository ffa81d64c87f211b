#pragma once

#include "installer/ui/HotButton.h"
#include "installer/ui/InstallerPage.h"
#include "window/DefaultButton.h"

// The first page of Uninstall mode: names the installed manual and its size and asks whether to
// remove it. Enter presses the green default button, which follows the focus; Esc cancels.
class CUninstallConfirmationPage : public CInstallerPage {
public:
    CUninstallConfirmationPage(CCallerNotifier* notifier, CInstaller* installer, CInstallerPage* nextPage);

    bool PreTranslateMessage(const MSG& message) override;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void LayOutControls() override;

private:
    void Layout();

    CHotButton m_cancelButton;
    CHotButton m_uninstallButton;
    CDefaultButton m_defaultButton;
};
