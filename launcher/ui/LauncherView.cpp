#include "launcher/ui/LauncherView.h"

#include "common/PathHelpers.h"
#include "launcher/contract/LauncherGeometry.h"
#include "launcher/engine/LauncherConfigurationKeys.h"
#include "launcher/engine/LauncherTexts.h"
#include "launcher/resources/resource.h"
#include "window/DeviceContext.h"
#include "window/HandleDialogKeys.h"
#include "window/LiteralCaption.h"
#include "window/PictureFile.h"
#include "window/PointFont.h"
#include "window/PointFontToFit.h"
#include "window/ScaledPicture.h"
#include "window/Selection.h"

#include <utility>

namespace {

using LauncherGeometry::kButtonFont;
using LauncherGeometry::kButtonLeft;
using LauncherGeometry::kButtonSize;
using LauncherGeometry::kHeadingBox;
using LauncherGeometry::kHeadingFont;
using LauncherGeometry::kListRect;

constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY;

}

int CLauncherView::ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned int type)
{
    return MessageBoxW(MainWindow(), text.c_str(), caption.c_str(), type);
}

bool CLauncherView::PreTranslateMessage(const MSG& message)
{
    return HandleDialogKeys(Handle(), message, m_defaultButton.Id(), kQuitId);
}

bool CLauncherView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_CREATE:
        Build();
        result = 0;
        return true;
    case WM_ERASEBKGND: {
        const HDC target = reinterpret_cast<HDC>(wParam);
        RECT client;
        GetClientRect(Handle(), &client);
        const CMemoryDC source(target);
        const CSelection selection(source.Get(), m_background.Get());
        BitBlt(target, 0, 0, client.right, client.bottom, source.Get(), 0, 0, SRCCOPY);
        result = 1;
        return true;
    }
    case WM_SETFOCUS:
        // As in a dialog box, the focus goes back to the control that had it last: the frame hands
        // the focus here when its window is activated again, after a message box for instance.
        if (m_lastFocus && IsWindowVisible(m_lastFocus) && IsWindowEnabled(m_lastFocus))
            SetFocus(m_lastFocus);
        result = 0;
        return true;
    case WM_CTLCOLORSTATIC:
        // The heading is written straight onto the background picture.
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        result = reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
        return true;
    case WM_COMMAND:
        if (OnCommand(HIWORD(wParam), LOWORD(wParam))) {
            result = 0;
            return true;
        }
        break;
    default:
        break;
    }
    return CWindow::OnMessage(message, wParam, lParam, result);
}

void CLauncherView::Build()
{
    // Without a configuration or messages the window still comes up complete, then closes by
    // itself; there is no catalog to word a message with.
    if (!m_launcher.Load())
        PostMessageW(MainWindow(), WM_CLOSE, 0, 0);

    m_heading = m_launcher.Translate(LauncherText::kSelectLanguage);
    m_label = CreateWindowExW(0, L"STATIC", m_heading.c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0,
                              Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);

    // The list's text is not shown: it names the list for assistive technology.
    m_list.Create(Handle(), RECT{}, m_heading.c_str(),
                  WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_DISABLENOSCROLL
                      | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                  0, kListId);
    AddLanguages();

    m_install = CreateButton(LauncherText::kInstallButton, kInstallId, kButtonStyle | BS_DEFPUSHBUTTON);
    m_open = CreateButton(LauncherText::kOpenButton, kOpenId, kButtonStyle);
    m_quit = CreateButton(LauncherText::kQuitButton, kQuitId, kButtonStyle);
    EnableWindow(m_install, FALSE);
    EnableWindow(m_open, FALSE);
    m_defaultButton = CDefaultButton(m_install);

    m_launcher.SetCallback(this);
    LayOut(CDisplayScale::Of(Handle()));
}

void CLauncherView::LayOut(const CDisplayScale& scale)
{
    // The publisher's own background when the medium has one that fits, else the built-in one,
    // each in its version for the nearest scale.
    const std::wstring backgroundFile = m_launcher.GetBackgroundFile();
    m_background = LoadScaledPicture(
        backgroundFile.empty() ? backgroundFile : CombinePath(ParentPath(m_launcher.GetModulePath()), backgroundFile),
        IDB_BACKGROUND, SIZE{kBackgroundWidth, kBackgroundHeight}, scale);

    const RECT heading = scale(kHeadingBox);
    CFont headingFont = CreatePointFontToFit(kHeadingFont.Tenths, kHeadingFont.Weight, m_heading,
                                             SIZE{heading.right - heading.left, heading.bottom - heading.top}, 1,
                                             scale.DotsPerInch());
    TEXTMETRICW metrics = {};
    {
        const CClientDC dc(Handle());
        const CSelection selection(dc.Get(), headingFont.Get());
        GetTextMetricsW(dc.Get(), &metrics);
    }
    SetWindowPos(m_label, nullptr, heading.left, heading.bottom - metrics.tmHeight, heading.right - heading.left,
                 metrics.tmHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(m_label, WM_SETFONT, reinterpret_cast<WPARAM>(headingFont.Get()), TRUE);
    // The controls draw with the new fonts now; the ones they had before may go.
    m_headingFont = std::move(headingFont);

    const RECT list = scale(kListRect);
    SetWindowPos(m_list.Handle(), nullptr, list.left, list.top, list.right - list.left, list.bottom - list.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    m_list.SetScale(scale);

    CFont buttonFont = CreatePointFont(kButtonFont.Tenths, kButtonFont.Weight, scale.DotsPerInch());
    const struct {
        HWND button;
        int top;
    } buttons[] = {{m_install, LauncherGeometry::kInstallTop},
                   {m_open, LauncherGeometry::kOpenTop},
                   {m_quit, LauncherGeometry::kQuitTop}};
    for (const auto& each : buttons) {
        const RECT box = scale.Box(kButtonLeft, each.top, kButtonSize);
        SetWindowPos(each.button, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(each.button, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont.Get()), TRUE);
    }
    m_buttonFont = std::move(buttonFont);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void CLauncherView::AddLanguages()
{
    const std::wstring folder = ParentPath(m_launcher.GetModulePath());
    for (const LanguageEntry& entry : m_launcher.GetLanguages()) {
        const CBitmap label = LoadPictureFile(CombinePath(folder, entry.LabelFile));
        const CBitmap selectedLabel = LoadPictureFile(CombinePath(folder, entry.SelectedLabelFile));
        if (!label || !selectedLabel)
            continue;
        // The pictures are what is painted; the name is the item's text, which screen readers read.
        const LRESULT index
            = SendMessageW(m_list.Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.Name.c_str()));
        if (index < 0)
            continue;
        // An item without its pictures would show an empty cell: it goes, as a picture that failed to load does.
        if (m_list.AddImages(static_cast<int>(index), label.Get(), selectedLabel.Get()) != 0) {
            SendMessageW(m_list.Handle(), LB_DELETESTRING, index, 0);
            continue;
        }
        SendMessageW(m_list.Handle(), LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(&entry));
    }
}

HWND CLauncherView::CreateButton(const wchar_t* caption, int id, DWORD style)
{
    return CreateWindowExW(0, L"BUTTON", LiteralCaption(m_launcher.Translate(caption)).c_str(), style, 0, 0, 0, 0,
                           Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
}

bool CLauncherView::OnCommand(WORD notification, WORD id)
{
    if (id == kListId) {
        if (notification == LBN_SELCHANGE) {
            const BOOL selected = SelectedLanguage() != nullptr;
            EnableWindow(m_install, selected);
            EnableWindow(m_open, selected);
            return true;
        }
        if (notification == LBN_SETFOCUS) {
            m_lastFocus = m_list.Handle();
            m_defaultButton.MoveTo(m_install);
            return true;
        }
        return false;
    }
    if (id != kInstallId && id != kOpenId && id != kQuitId)
        return false;
    if (notification == BN_SETFOCUS) {
        m_lastFocus = GetDlgItem(Handle(), id);
        m_defaultButton.MoveTo(m_lastFocus);
        return true;
    }
    if (notification != BN_CLICKED)
        return false;
    if (id == kQuitId) {
        PostMessageW(MainWindow(), WM_CLOSE, 0, 0);
        return true;
    }
    // Enter presses the default button even while it is disabled; without a selection nothing
    // happens.
    if (const LanguageEntry* entry = SelectedLanguage()) {
        if (id == kInstallId)
            m_launcher.RunInstaller(*entry);
        else
            m_launcher.OpenDocument(MainWindow(), *entry);
    }
    return true;
}

const LanguageEntry* CLauncherView::SelectedLanguage() const
{
    const LRESULT selection = SendMessageW(m_list.Handle(), LB_GETCURSEL, 0, 0);
    if (selection == LB_ERR)
        return nullptr;
    return reinterpret_cast<const LanguageEntry*>(SendMessageW(m_list.Handle(), LB_GETITEMDATA, selection, 0));
}
