#pragma once

#include "launcher/engine/Launcher.h"
#include "launcher/engine/LauncherCallback.h"
#include "launcher/ui/LanguageListBox.h"
#include "window/DefaultButton.h"
#include "window/DisplayScale.h"
#include "window/GdiObject.h"
#include "window/Window.h"

// The launcher's whole client area: the background picture with the heading, the language list
// and the Install, Open and Quit buttons. Owns the launcher object and shows its messages.
class CLauncherView : public CWindow, public CLauncherCallback {
public:
    static constexpr int kListId = 1000;
    static constexpr int kInstallId = 1001;
    static constexpr int kOpenId = 1002;
    static constexpr int kQuitId = 1003;

    int ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned int type) override;

    // The keyboard of the whole window: Tab and Shift+Tab move between the controls, Enter presses
    // the default button, Escape quits. True when the message was consumed.
    bool PreTranslateMessage(const MSG& message);
    // Lays the view out at `scale`: its background and fonts for that resolution, its controls
    // where their geometry at 96 dots per inch puts them.
    void LayOut(const CDisplayScale& scale);

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Build();
    void AddLanguages();
    HWND CreateButton(const wchar_t* caption, int id, DWORD style);
    bool OnCommand(WORD notification, WORD id);
    const LanguageEntry* SelectedLanguage() const;
    HWND MainWindow() const { return GetParent(Handle()); }

    CLauncher m_launcher;
    HWND m_label = nullptr;
    CLanguageListBox m_list;
    HWND m_install = nullptr;
    HWND m_open = nullptr;
    HWND m_quit = nullptr;
    CDefaultButton m_defaultButton;
    // The control that had the focus last; null until one had it.
    HWND m_lastFocus = nullptr;
    CBitmap m_background;
    CFont m_headingFont;
    CFont m_buttonFont;
    std::wstring m_heading;
};
