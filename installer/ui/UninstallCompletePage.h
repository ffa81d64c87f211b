#pragma once

#include "installer/ui/HotButton.h"
#include "installer/ui/InstallerPage.h"

// The last page of Uninstall mode: says that the manual was removed; OK (or Enter) closes the
// installer and reports completion.
class CUninstallCompletePage : public CInstallerPage {
public:
    CUninstallCompletePage(CCallerNotifier* notifier, CInstaller* installer);

    bool PreTranslateMessage(const MSG& message) override;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void LayOutControls() override;

private:
    CHotButton m_okButton;
};
