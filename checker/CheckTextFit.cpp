#include "checker/CheckTextFit.h"

#include <windows.h>

#include <vector>

#include "checker/CheckedFile.h"
#include "checker/LauncherHeading.h"
#include "common/FormatText.h"
#include "common/MessageCatalog.h"
#include "installer/engine/InstallerTexts.h"
#include "installer/ui/PageLayout.h"
#include "launcher/engine/LauncherTexts.h"
#include "window/DeviceContext.h"
#include "window/PointFont.h"
#include "window/PointFontToFit.h"
#include "window/Selection.h"

namespace {

// The installer's painted buttons are 135 pixels wide and draw their caption on one line; the
// launcher's push buttons are 101 wide (LauncherView.cpp), less the edges of their frame.
const int kHotButtonWidth = 135;
const int kLauncherButtonWidth = 101;

enum class Place { Title, Message, Details, Heading, HotButton, PushButton };

// Texts that the program shows together in one place, one line each, in one font.
struct TextPlace {
    std::vector<const wchar_t*> Texts;
    Place Where;
    int Lines;  // of a message block
    const wchar_t* Description;
};

std::vector<TextPlace> PlacesOf(const std::wstring& program)
{
    if (program == L"installer")
        return {
            {{InstallerText::kInstallTitle}, Place::Title, 2, L"the install page's title"},
            {{InstallerText::kUninstallTitle}, Place::Title, 2, L"the uninstall pages' title"},
            {{InstallerText::kInstalling, InstallerText::kWaitForAWhile}, Place::Message, 4,
             L"the install page's message"},
            {{InstallerText::kUninstalling, InstallerText::kWaitForAWhile}, Place::Message, 4,
             L"the uninstall page's message"},
            {{InstallerText::kStartUninstalling}, Place::Message, 2, L"the uninstall confirmation's message"},
            {{InstallerText::kUninstallCompleted}, Place::Message, 2, L"the uninstall completion's message"},
            {{InstallerText::kUninstallButton}, Place::HotButton, 1, L"its button"},
            {{InstallerText::kCancelButton}, Place::HotButton, 1, L"its button"},
            {{InstallerText::kOkButton}, Place::HotButton, 1, L"its button"},
        };
    return {
        {{LauncherText::kSelectLanguage}, Place::Heading, 1, L"the launcher's heading"},
        {{LauncherText::kInstallButton}, Place::PushButton, 1, L"its button"},
        {{LauncherText::kOpenButton}, Place::PushButton, 1, L"its button"},
        {{LauncherText::kQuitButton}, Place::PushButton, 1, L"its button"},
    };
}

// The size in tenths of a point and the weight of the font the program draws the place's text in,
// as the pages and views create it.
struct PlaceFont {
    int Tenths;
    LONG Weight;
};

PlaceFont PlaceFontOf(Place where)
{
    switch (where) {
    case Place::Title:
        return {160, FW_BOLD};
    case Place::Message:
    case Place::Details:
        return {120, 0};
    case Place::Heading:
    case Place::HotButton:
        return {120, FW_BOLD};
    case Place::PushButton:
        return {90, 0};
    }
    return {0, 0};
}

CFont FontOf(Place where)
{
    const PlaceFont font = PlaceFontOf(where);
    return CreatePointFont(font.Tenths, font.Weight);
}

// The room the place has: its width and height in pixels for the font of `metrics`; for a title or
// the heading, the box its text is shrunk to fit.
SIZE RoomOf(Place where, int lines, const TEXTMETRICW& metrics)
{
    RECT rect{};
    switch (where) {
    case Place::Title:
        return TitleBoxSize();
    case Place::Message:
        rect = MessageBlockRect(metrics, metrics.tmAscent, 212, 556, lines - 1);
        break;
    case Place::Details:
        rect = MessageBlockRect(metrics, metrics.tmAscent, 228, 556, lines - 1);
        break;
    case Place::Heading:
        return SIZE{kLauncherHeadingBox.right - kLauncherHeadingBox.left,
                    kLauncherHeadingBox.bottom - kLauncherHeadingBox.top};
    case Place::HotButton:
        rect = RECT{0, 0, kHotButtonWidth, metrics.tmHeight};
        break;
    case Place::PushButton:
        rect = RECT{0, 0, kLauncherButtonWidth - 2 * GetSystemMetrics(SM_CXEDGE), metrics.tmHeight};
        break;
    }
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Why `shown` does not fit the place, in words that follow "does not fit ...: "; empty when it fits.
std::wstring FitProblem(Place where, int lines, const std::wstring& shown, const std::wstring& program)
{
    const CMemoryDC dc(nullptr);
    const CFont font = FontOf(where);
    const CSelection selection(dc.Get(), font.Get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    const SIZE room = RoomOf(where, lines, metrics);
    const bool oneLine = where == Place::HotButton || where == Place::PushButton;
    RECT needed{0, 0, room.cx, 0};
    DrawTextW(dc.Get(), shown.c_str(), static_cast<int>(shown.size()), &needed,
              DT_CALCRECT | DT_NOPREFIX | (oneLine ? DT_SINGLELINE : DT_WORDBREAK));
    if (oneLine && needed.right > room.cx)
        return L"it is " + std::to_wstring(needed.right) + L" pixels wide in the " + program +
               L"'s font, and the button has room for " + std::to_wstring(room.cx) +
               L", so both its ends would be cut off";
    if (!oneLine && needed.right > room.cx)
        return L"it has a word wider than the " + std::to_wstring(room.cx) +
               L" pixels of the line, whose end would be cut off";
    if (!oneLine && needed.bottom > room.cy)
        return L"it takes " + std::to_wstring(needed.bottom / metrics.tmHeight) + L" lines of " +
               std::to_wstring(room.cx) + L" pixels where there is room for " + std::to_wstring(lines) +
               L", so the last would be cut off";
    return std::wstring();
}

// The pixels of a font's character height, which CreatePointFontToFit takes one at a time.
LONG PixelsOf(HFONT font)
{
    LOGFONTW shape{};
    GetObjectW(font, sizeof shape, &shape);
    return shape.lfHeight < 0 ? -shape.lfHeight : shape.lfHeight;
}

// Says how a title or the heading, which the program draws in a smaller font when its own does not
// fit the text's box (CreatePointFontToFit), is drawn: an info when smaller, a warning when smaller
// than the window's ordinary text (the launcher's buttons, the installer's messages), from which it
// would no longer stand out, or when even the smallest size leaves it cut off.
void ReportFit(Place where, int lines, const std::wstring& shown, const std::wstring& program,
               const std::wstring& name, size_t line, const std::wstring& subject, CCheckReport& report)
{
    const PlaceFont font = PlaceFontOf(where);
    const SIZE box = RoomOf(where, lines, TEXTMETRICW{});
    const CFont fitted = CreatePointFontToFit(font.Tenths, font.Weight, shown, box, lines);
    const CMemoryDC dc(nullptr);
    const CSelection selection(dc.Get(), fitted.Get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    RECT needed{0, 0, box.cx, 0};
    DrawTextW(dc.Get(), shown.c_str(), static_cast<int>(shown.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    if (needed.right > box.cx || needed.bottom > metrics.tmHeight * lines || metrics.tmHeight * lines > box.cy) {
        report.Add(name, line, Severity::Warning,
                   subject + L" is cut off: even the smallest font the " + program + L" shrinks it to does not fit it");
        return;
    }
    const LONG own = PixelsOf(FontOf(where).Get());
    const LONG drawn = PixelsOf(fitted.Get());
    if (drawn >= own)
        return;
    const LONG ordinary = PixelsOf(FontOf(where == Place::Heading ? Place::PushButton : Place::Message).Get());
    const std::wstring how = subject + L" is drawn in a font of " + std::to_wstring(drawn) + L" pixels instead of " +
                             std::to_wstring(own) + L", as the " + program + L" shrinks it to fit";
    if (drawn < ordinary)
        report.Add(name, line, Severity::Warning,
                   how + L": smaller than the " + std::to_wstring(ordinary) + L" pixels of the " + program +
                       L"'s other text, it no longer stands out; shorten it");
    else
        report.Add(name, line, Severity::Info, how);
}

}  // namespace

void CheckTextFit(const CPropertiesSource& source, const std::wstring& name, const std::wstring& program,
                  CCheckReport& report)
{
    for (const TextPlace& place : PlacesOf(program)) {
        std::wstring shown;
        size_t line = 0;
        std::wstring translated;
        for (const wchar_t* text : place.Texts) {
            std::wstring value;
            const bool found = source.Map().Find(text, value);
            if (found && line == 0) {
                line = source.LineOf(text);
                translated = text;
            }
            shown += (shown.empty() ? L"" : L"\n") + (found ? value : std::wstring(text));
        }
        if (line == 0)
            continue;
        if (place.Where == Place::Title || place.Where == Place::Heading) {
            ReportFit(place.Where, place.Lines, shown, program, name, line,
                      L"the translation of " + Quoted(translated) + L", " + place.Description + L",", report);
            continue;
        }
        const std::wstring problem = FitProblem(place.Where, place.Lines, shown, program);
        if (!problem.empty())
            report.Add(name, line, Severity::Warning,
                       L"the translation of " + Quoted(translated) + L" does not fit " + place.Description +
                           L": " + problem);
    }
}

void CheckManualNameFit(const InstallerSettingsFile& file, CCheckReport& report)
{
    CMessageCatalog catalog;
    if (!file.Valid || !file.SourceListed || !catalog.Load(file.MessagesPath))
        return;
    const double megabytes = static_cast<double>(file.ManualSize) / (1024.0 * 1024.0);
    const std::wstring shown =
        FormatText(catalog.Translate(InstallerText::kManualAndSize), {file.Settings.ManualName, megabytes});
    const std::wstring problem = FitProblem(Place::Details, 2, shown, L"installer");
    if (!problem.empty())
        report.Add(file.Name, file.KeyLines.at(L"ManualName"), Severity::Warning,
                   L"ManualName " + Quoted(file.Settings.ManualName) +
                       L" does not fit the uninstall confirmation's details line " + Quoted(shown) + L": " +
                       problem);
}
