#include "installer/ui/InstallerPage.h"

#include "common/PathHelpers.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/InstallerSettingKeys.h"
#include "installer/resources/resource.h"
#include "installer/ui/PageLayout.h"
#include "window/DeviceContext.h"
#include "window/PointFont.h"
#include "window/PointFontToFit.h"
#include "window/ScaledPicture.h"
#include "window/Selection.h"

#include <utility>

namespace {

// Opaque empty text: fills the rectangle in the background colour, which is restored afterwards.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    const COLORREF previous = SetBkColor(dc, colour);
    if (previous == CLR_INVALID)
        return;
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, L"", 0, nullptr);
    SetBkColor(dc, previous);
}

} // namespace

CInstallerPage::CInstallerPage(int bitmapId, CInstallerPage* nextPage, CCallerNotifier* notifier,
                               CInstaller* installer)
    : m_bitmapId(bitmapId), m_nextPage(nextPage), m_notifier(notifier), m_installer(installer)
{
}

bool CInstallerPage::PreTranslateMessage(const MSG&)
{
    return false;
}

bool CInstallerPage::IsBusy() const
{
    return false;
}

void CInstallerPage::ShowPage()
{
    ShowWindow(Handle(), SW_SHOW);
}

void CInstallerPage::HidePage()
{
    ShowWindow(Handle(), SW_HIDE);
}

bool CInstallerPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
        result = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        return true;
    default:
        return CPaintedWindow::OnMessage(message, wParam, lParam, result);
    }
}

void CInstallerPage::LayOut(const CDisplayScale& scale)
{
    m_scale = scale;
    // The texts draw with the body font of the last layout until they are given the new one.
    const CFont previousBody = std::move(m_bodyFont);
    LoadResources();
    for (const TextBlock& block : m_texts) {
        if (block.title)
            PlaceTitle(block);
        else
            PlaceMessage(block);
    }
    LayOutControls();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void CInstallerPage::LayOutControls()
{
}

void CInstallerPage::Paint(HDC dc, const RECT&)
{
    // The frame is laid out on the page's size at 96 dots per inch and each edge scaled.
    const CDisplayScale& scale = m_scale;
    const int left = 0, top = 0, right = InstallerGeometry::kPageSize.cx, bottom = InstallerGeometry::kPageSize.cy;
    const int width = right - left, height = bottom - top;
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF dark = RGB(119, 119, 119);
    const COLORREF grey = RGB(192, 192, 192);
    const COLORREF light = RGB(221, 221, 221);
    const COLORREF lighter = RGB(238, 238, 238);
    // (x, y, width, height): the black border, then the bevel inside it, in this order.
    const struct {
        int x, y, width, height;
        COLORREF colour;
    } frame[] = {
        {left, top, width, 1, black},
        {left, bottom - 1, width, 1, black},
        {left, top + 1, 1, height - 2, black},
        {right - 1, top + 1, 1, height - 2, black},
        {right - 2, top + 2, 1, height - 3, dark},
        {left + 1, top + 1, width - 2, 1, grey},
        {left + 1, bottom - 3, width - 3, 2, grey},
        {left + 1, top + 2, 1, height - 5, grey},
        {right - 3, top + 2, 1, height - 5, grey},
        {right - 4, top + 3, 1, height - 6, grey},
        {left + 3, bottom - 4, width - 7, 1, light},
        {right - 5, top + 4, 1, height - 8, light},
        {left + 4, bottom - 5, width - 9, 1, lighter},
        {right - 6, top + 5, 1, height - 10, lighter},
    };
    for (const auto& line : frame)
        FillSolid(dc, scale(RECT{line.x, line.y, line.x + line.width, line.y + line.height}), line.colour);

    // The rule under the title: 87 dots of 2 x 2, 4 pixels apart.
    for (int x = InstallerGeometry::kTextLeft; x <= InstallerGeometry::kTextRight; x += 4)
        FillSolid(dc, scale(RECT{x, 75, x + 2, 77}), dark);

    BITMAP art{};
    GetObjectW(m_sideArt.Get(), sizeof(art), &art);
    const CMemoryDC artDC(dc);
    const CSelection selection(artDC.Get(), m_sideArt.Get());
    BitBlt(dc, scale(2), scale(2), art.bmWidth, art.bmHeight, artDC.Get(), 0, 0, SRCCOPY);
}

void CInstallerPage::LoadResources()
{
    // The publisher's own side art when the settings name one that fits, else the built-in one,
    // each in its version for the nearest scale.
    const InstallerSettings& settings = Installer().GetSettings();
    const std::wstring& file = m_bitmapId == IDB_INSTALL_ART ? settings.InstallArtFile : settings.UninstallArtFile;
    m_sideArt = LoadScaledPicture(file.empty() ? file : JoinBelow(ParentPath(Installer().GetModulePath()), file),
                                  m_bitmapId, SIZE{kSideArtWidth, kSideArtHeight}, m_scale);
    m_bodyFont = CreatePointFont(InstallerGeometry::kBodyFont.Tenths, InstallerGeometry::kBodyFont.Weight,
                                 m_scale.DotsPerInch());
}

void CInstallerPage::CreateTitle(const std::wstring& title)
{
    const std::wstring text = Translate(title);
    // The page's own text, which nothing paints, names the page for assistive technology.
    SetWindowTextW(Handle(), text.c_str());
    m_texts.push_back(TextBlock{CreateText(), text, true, MessageBlock{}});
}

void CInstallerPage::CreateMessageBlock(const std::wstring& text, const MessageBlock& place)
{
    m_texts.push_back(TextBlock{CreateText(), text, false, place});
}

void CInstallerPage::PlaceTitle(const TextBlock& block)
{
    std::wstring text = block.text;
    CFont font = CreatePointFontToFit(InstallerGeometry::kTitleFont.Tenths, InstallerGeometry::kTitleFont.Weight, text,
                                      TitleBoxSize(m_scale), 2, m_scale.DotsPerInch());
    TEXTMETRICW metrics{};
    SIZE extent{};
    {
        const CClientDC dc(Handle());
        const CSelection selection(dc.Get(), font.Get());
        GetTextMetricsW(dc.Get(), &metrics);
        GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
    }
    // A title that fits on one line stands on the lower of the two lines.
    if (TitleFitsOneLine(extent.cx, m_scale))
        text.insert(0, 1, L'\n');
    const RECT rect = TitleBlockRect(metrics, m_scale);
    SetWindowPos(block.control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(block.control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    SetWindowTextW(block.control, text.c_str());
    // The control now draws with the new font; the one it had before may go.
    m_titleFont = std::move(font);
}

void CInstallerPage::PlaceMessage(const TextBlock& block) const
{
    TEXTMETRICW metrics{};
    {
        const CClientDC dc(Handle());
        const CSelection font(dc.Get(), m_bodyFont.Get());
        GetTextMetricsW(dc.Get(), &metrics);
    }
    const MessageBlock& place = block.place;
    const RECT rect = MessageBlockRect(metrics, m_scale(place.Baseline), m_scale(place.Left), m_scale(place.Right),
                                       place.FurtherLines);
    SetWindowPos(block.control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(block.control, WM_SETFONT, reinterpret_cast<WPARAM>(m_bodyFont.Get()), TRUE);
    SetWindowTextW(block.control, block.text.c_str());
}

HWND CInstallerPage::CreateText()
{
    return CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0, Handle(), nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}
