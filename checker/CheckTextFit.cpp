/*
 * Measures texts in the programs' own fonts on a memory device context and reports those that
 * their places cannot hold. CheckTextFit joins the texts of each place and hands them to ReportFit
 * when the program shrinks the font to the box, else to FitProblem, which measures at the fixed
 * font size. CheckManualNameFit builds a single message line and sends it through FitProblem as
 * well. The fonts, rooms and line counts come from the program's contract, so the results hold
 * only as long as the programs draw by the same contract.
 */
#include "checker/CheckTextFit.h"

#include <windows.h>

#include "checker/CheckedFile.h"
#include "common/FormatText.h"
#include "common/MessageCatalog.h"
#include "installer/contract/InstallerContract.h"
#include "window/DeviceContext.h"
#include "window/PointFont.h"
#include "window/PointFontToFit.h"
#include "window/Selection.h"

namespace {

CFont FontOf(const PointFontShape& font)
{
    return CreatePointFont(font.Tenths, font.Weight);
}

TEXTMETRICW MetricsOf(HDC dc)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics;
}

// The two kinds of button hold one line that cannot wrap; a text of any other fit is measured with
// word wrapping.
bool IsOneLine(const TextPlace& place)
{
    return place.Fit == TextFit::PaintedButton || place.Fit == TextFit::PushButton;
}

// Why `shown` does not fit the place, in words that follow "does not fit ...: "; empty when it fits.
std::wstring FitProblem(const TextPlace& place, const std::wstring& shown, const std::wstring& program)
{
    const CMemoryDC dc(nullptr);
    const CFont font = FontOf(place.Font);
    // Declared after the font and the device context, so that it is destroyed before either: GDI
    // does not delete a font that is still selected.
    const CSelection selection(dc.Get(), font.Get());
    const TEXTMETRICW metrics = MetricsOf(dc.Get());
    const SIZE room = place.Room(metrics);
    const bool oneLine = IsOneLine(place);
    // DT_CALCRECT draws nothing and changes this rectangle instead. A single line sets `right` to
    // its own width; wrapped text keeps the given width, sets `bottom` to its height, and widens
    // `right` only when one word is wider than the line. DT_NOPREFIX measures an '&' as a
    // character like the others.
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
    // DrawTextW advances by tmHeight for each line, so the division gives the line count: 48
    // pixels needed at a height of 16 are reported as 3 lines, which do not fit a room of 32.
    if (!oneLine && needed.bottom > room.cy)
        return L"it takes " + std::to_wstring(needed.bottom / metrics.tmHeight) + L" lines of " +
               std::to_wstring(room.cx) + L" pixels where there is room for " + std::to_wstring(place.Lines) +
               L", so the last would be cut off";
    return std::wstring();
}

// The pixels of a font's character height, which CreatePointFontToFit takes one at a time.
LONG PixelsOf(HFONT font)
{
    LOGFONTW shape{};
    GetObjectW(font, sizeof shape, &shape);
    // A negative lfHeight is a character height, so the sign is dropped to let two fonts be
    // compared by size.
    return shape.lfHeight < 0 ? -shape.lfHeight : shape.lfHeight;
}

// Says how a title or the heading, which the program draws in a smaller font when its own does not
// fit the text's box (CreatePointFontToFit), is drawn: an info when smaller, a warning when smaller
// than the window's ordinary text (the launcher's buttons, the installer's messages), from which it
// would no longer stand out, or when even the smallest size leaves it cut off.
void ReportFit(const TextPlace& place, const std::wstring& shown, const ProgramContract& program,
               const std::wstring& name, size_t line, const std::wstring& subject, CCheckReport& report)
{
    const std::wstring programName = program.Name;
    // The box has to be known before there is a font to measure, so Room gets zeroed metrics here:
    // a place that is shrunk to its box must not derive its room from them.
    const SIZE box = place.Room(TEXTMETRICW{});
    const CFont fitted = CreatePointFontToFit(place.Font.Tenths, place.Font.Weight, shown, box, place.Lines);
    const CMemoryDC dc(nullptr);
    const CSelection selection(dc.Get(), fitted.Get());
    const TEXTMETRICW metrics = MetricsOf(dc.Get());
    RECT needed{0, 0, box.cx, 0};
    DrawTextW(dc.Get(), shown.c_str(), static_cast<int>(shown.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    // Three ways to be cut off: a word wider than the box, more lines than the place allows, or a
    // box too low for the allowed lines in this font. With 2 lines of 20 pixels, a text that needs
    // 60 fails the second test, since 60 is more than 40.
    if (needed.right > box.cx || needed.bottom > metrics.tmHeight * place.Lines ||
        metrics.tmHeight * place.Lines > box.cy) {
        report.Add(name, line, Severity::Warning,
                   subject + L" is cut off: even the smallest font the " + programName +
                       L" shrinks it to does not fit it");
        return;
    }
    // The temporary font lives until the end of the statement, long enough for its handle to be
    // read.
    const LONG own = PixelsOf(FontOf(place.Font).Get());
    const LONG drawn = PixelsOf(fitted.Get());
    if (drawn >= own)
        return;
    // With an own size of 32 pixels and ordinary text of 18, a title drawn at 24 gives the info
    // and one drawn at 16 the warning.
    const LONG ordinary = PixelsOf(FontOf(program.OrdinaryFont).Get());
    const std::wstring how = subject + L" is drawn in a font of " + std::to_wstring(drawn) + L" pixels instead of " +
                             std::to_wstring(own) + L", as the " + programName + L" shrinks it to fit";
    if (drawn < ordinary)
        report.Add(name, line, Severity::Warning,
                   how + L": smaller than the " + std::to_wstring(ordinary) + L" pixels of the " + programName +
                       L"'s other text, it no longer stands out; shorten it");
    else
        report.Add(name, line, Severity::Info, how);
}

}  // namespace

void CheckTextFit(const CPropertiesSource& source, const std::wstring& name, const ProgramContract& program,
                  CCheckReport& report)
{
    for (const TextPlace& place : program.Places) {
        std::wstring shown;
        // Stays 0 while none of the place's texts is found in the file. Such a place is skipped
        // below, as there is no translation to warn of.
        size_t line = 0;
        std::wstring translated;
        for (const wchar_t* text : place.Texts) {
            std::wstring value;
            const bool found = source.Map().Find(text, value);
            // The first text found stands for the whole place: its line and its key name the
            // finding, even when a later text is the one that makes the block too large.
            if (found && line == 0) {
                line = source.LineOf(text);
                translated = text;
            }
            // A text without a translation is measured as its key, because a block has to fit as a
            // whole, with translated and untranslated lines together.
            shown += (shown.empty() ? L"" : L"\n") + (found ? value : std::wstring(text));
        }
        if (line == 0)
            continue;
        if (place.Fit == TextFit::ShrunkToBox) {
            ReportFit(place, shown, program, name, line,
                      L"the translation of " + Quoted(translated) + L", " + place.Description + L",", report);
            continue;
        }
        const std::wstring problem = FitProblem(place, shown, program.Name);
        if (!problem.empty())
            report.Add(name, line, Severity::Warning,
                       L"the translation of " + Quoted(translated) + L" does not fit " + place.Description +
                           L": " + problem);
    }
}

void CheckManualNameFit(const InstallerSettingsFile& file, CCheckReport& report)
{
    CMessageCatalog catalog;
    // The tests run from left to right, so the messages file is loaded only for valid settings
    // with a listed source.
    if (!file.Valid || !file.SourceListed || !catalog.Load(file.MessagesPath))
        return;
    const TextPlace& place = InstallerDetailsPlace();
    // Bytes to megabytes of 1024 x 1024, kept as a fraction: 5767168 bytes become 5.5.
    const double megabytes = static_cast<double>(file.ManualSize) / (1024.0 * 1024.0);
    const std::wstring shown = FormatText(catalog.Translate(place.Texts.front()), {file.Settings.ManualName, megabytes});
    const std::wstring problem = FitProblem(place, shown, InstallerContract().Name);
    if (!problem.empty())
        report.Add(file.Name, file.LineOf(L"ManualName"), Severity::Warning,
                   L"ManualName " + Quoted(file.Settings.ManualName) + L" does not fit " + place.Description + L" " +
                       Quoted(shown) + L": " + problem);
}

// Selects the font and takes the metrics as FitProblem does, so both arrive at the same room for a
// place.
SIZE RoomOfPlace(const TextPlace& place)
{
    const CMemoryDC dc(nullptr);
    const CFont font = FontOf(place.Font);
    const CSelection selection(dc.Get(), font.Get());
    return place.Room(MetricsOf(dc.Get()));
}
