#pragma once

#include <string>
#include <vector>

#include "installer/contract/InstallerGeometry.h"
#include "installer/engine/CallerNotifier.h"
#include "installer/engine/Installer.h"
#include "window/DisplayScale.h"
#include "window/GdiObject.h"
#include "window/PaintedWindow.h"

// What every page of the installer shares: a borderless child of 590 x 407 (at 96 dots per inch,
// in proportion at other scales) with a painted frame, a dotted rule and side art, a title and a
// message block.
class CInstallerPage : public CPaintedWindow {
public:
    CInstallerPage* NextPage() const { return m_nextPage; }

    // True when a queued message of the UI thread was consumed (the page's keyboard handling).
    virtual bool PreTranslateMessage(const MSG& message);
    // True while a worker runs: the main window then refuses to close.
    virtual bool IsBusy() const;
    virtual void ShowPage();
    virtual void HidePage();
    // Lays the page out at `scale`: its art and fonts for that resolution, its texts and controls
    // where their geometry at 96 dots per inch puts them. The view places the page itself.
    void LayOut(const CDisplayScale& scale);

protected:
    CInstallerPage(int bitmapId, CInstallerPage* nextPage, CCallerNotifier* notifier, CInstaller* installer);

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Paint(HDC dc, const RECT& area) override;

    // The creation step of every page: its texts and controls, then LayOut at the page's own
    // resolution.
    // The title block with the translation of `title`, in the title font at the size that fits it.
    void CreateTitle(const std::wstring& title);
    // A message block in the body font where `place` (at 96 dots per inch) puts it.
    void CreateMessageBlock(const std::wstring& text, const MessageBlock& place);
    // Places the page's own controls at Scale(); LayOut calls it last.
    virtual void LayOutControls();
    const CDisplayScale& Scale() const { return m_scale; }

    std::wstring Translate(const std::wstring& text) const { return m_installer->Translate(text); }
    CCallerNotifier& Notifier() const { return *m_notifier; }
    CInstaller& Installer() const { return *m_installer; }
    HWND View() const { return GetParent(Handle()); }
    HWND MainWindow() const { return GetParent(View()); }
    void RequestClose() const { PostMessageW(MainWindow(), WM_CLOSE, 0, 0); }

private:
    // A text block and where its geometry at 96 dots per inch puts it.
    struct TextBlock {
        HWND control;
        std::wstring text;
        bool title;
        MessageBlock place;  // of a message
    };

    void LoadResources();
    HWND CreateText();
    void PlaceTitle(const TextBlock& block);
    void PlaceMessage(const TextBlock& block) const;

    int m_bitmapId;
    CInstallerPage* m_nextPage;
    CCallerNotifier* m_notifier;
    CInstaller* m_installer;
    CBitmap m_sideArt;
    CFont m_titleFont;
    CFont m_bodyFont;
    std::vector<TextBlock> m_texts;
    CDisplayScale m_scale{96};
};
