/*
 * Checks that Japanese translations appear as real glyphs on the installer's page and in a message
 * box. The test draws the expected text itself with the expected font, captures the control and
 * compares the dark pixels of the two, so no stored pictures are needed. A text on one line is
 * compared column by column, one that may wrap by its total. The run is stopped by a message box,
 * which keeps page and box on the screen together until the box is answered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "installer/tests/RunningInstaller.h"
#include "tests/driver/DrawnText.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/Wait.h"
#include "tests/driver/WindowFinder.h"
#include "window/GdiObject.h"
#include "window/PointFont.h"

namespace {

const std::wstring kTitle = L"HTMLマニュアルのインストール";
const std::wstring kNewerVersion = L"新しいバージョンがすでにインストールされています。";

bool IsInk(COLORREF pixel)
{
    // All three channels must be dark: (95, 95, 95) counts, (96, 0, 0) does not. The pale edges of
    // smoothed strokes are left out.
    return GetRValue(pixel) < 96 && GetGValue(pixel) < 96 && GetBValue(pixel) < 96;
}

// The dark pixels of each column, without the empty columns at either end.
std::vector<int> InkColumns(const leaftest::CImage& image)
{
    std::vector<int> columns;
    for (int x = 0; x < image.Width(); ++x) {
        int ink = 0;
        for (int y = 0; y < image.Height(); ++y)
            ink += IsInk(image.Pixel(x, y)) ? 1 : 0;
        columns.push_back(ink);
    }
    // Trimming makes the result independent of where the text stands: 0, 0, 3, 5, 0, 2, 0 becomes
    // 3, 5, 0, 2, and the gap inside stays. For an image without ink this loop removes every
    // column and the result is empty.
    while (!columns.empty() && columns.back() == 0)
        columns.pop_back();
    const auto first = std::find_if(columns.begin(), columns.end(), [](int ink) { return ink != 0; });
    return std::vector<int>(first, columns.end());
}

int InkOf(const std::vector<int>& columns)
{
    return std::accumulate(columns.begin(), columns.end(), 0);
}

leaftest::CImage Drawn(const std::wstring& text, HFONT font, COLORREF background)
{
    // DT_NOPREFIX draws an ampersand as it is instead of taking it as the mark of an underlined
    // letter.
    return leaftest::DrawnText(text, font, DT_NOPREFIX, RGB(0, 0, 0), background);
}

// True when the prefix's fonts draw Japanese: two different characters do not look alike, as the
// boxes for missing glyphs would.
bool DrawsJapanese(HFONT font)
{
    return InkColumns(Drawn(L"マ", font, RGB(255, 255, 255))) != InkColumns(Drawn(L"ニ", font, RGB(255, 255, 255)));
}

// Waits until `control` shows `text` on one line with the glyphs that GDI draws for it in `font`:
// the same dark pixels in each column, give or take a few for the edges of smoothed strokes.
testing::AssertionResult ShowsOnOneLine(HWND control, const std::wstring& text, HFONT font)
{
    // The control's corner pixel serves as the background colour, so that smoothed edges blend
    // into the same colour in both images and cross the limit of IsInk alike.
    const std::vector<int> drawn = InkColumns(Drawn(text, font, leaftest::CaptureClient(control).Pixel(0, 0)));
    std::vector<int> shown;
    int differences = 0;
    const bool same = leaftest::WaitUntil(
        [&] {
            shown = InkColumns(leaftest::CaptureClient(control));
            // The widths must agree exactly before the columns can be paired. Until then the wait
            // goes on, as the control may not be painted yet.
            if (shown.size() != drawn.size())
                return false;
            differences = 0;
            for (size_t x = 0; x < shown.size(); ++x)
                differences += std::abs(shown[x] - drawn[x]);
            // Allows a difference of five per cent: with 400 dark pixels drawn, 20 may differ and
            // 21 may not.
            return differences * 20 <= InkOf(drawn);
        },
        kStepLimit);
    if (same)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << shown.size() << " columns of " << InkOf(shown) << " dark pixels shown, "
                                       << drawn.size() << " of " << InkOf(drawn) << " drawn (" << differences
                                       << " differ)";
}

// The same for a text that the control may break into lines: the same number of dark pixels.
testing::AssertionResult ShowsInAnyLines(HWND control, const std::wstring& text, HFONT font)
{
    // A line break moves glyphs but neither adds nor removes ink, so the total is the same however
    // the control wraps the text.
    const int drawn = InkOf(InkColumns(Drawn(text, font, leaftest::CaptureClient(control).Pixel(0, 0))));
    int shown = 0;
    // `shown` is set within the condition, so the failure message has the count of the last
    // capture. The tolerance is again five per cent.
    if (leaftest::WaitUntil([&] { return std::abs((shown = InkOf(InkColumns(leaftest::CaptureClient(control)))) - drawn) * 20 <= drawn; },
                            kStepLimit))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << shown << " dark pixels shown, " << drawn << " drawn";
}

HWND TextOfMessageBox(const leaftest::MessageBoxInfo& box)
{
    // Goes through the direct children in order and takes the first whose text is the whole
    // message. The result is null if there is none, which the caller must check.
    for (HWND child = GetWindow(box.window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (leaftest::TextOf(child) == box.text)
            return child;
    }
    return nullptr;
}

} // namespace

TEST(JapaneseText, ThePageAndAMessageBoxShowJapaneseGlyphs)
{
    CInstallerMedium medium;
    // The keys must be exactly the English texts that the program looks up.
    medium.messages = {{L"Error", L"エラー"},
                       {L"HTML Manual Install", kTitle},
                       {L"Is installing manual.", L"マニュアルをインストールしています。"},
                       {L"Wait for a while.", L"しばらくお待ちください。"},
                       {L"New version had installed.", kNewerVersion}};
    ASSERT_TRUE(medium.Write());
    ASSERT_TRUE(medium.WriteManualFile(L"index.html", "guide"));
    // A newer version on record stops the installation with a message box.
    ASSERT_TRUE(medium.WriteRecord(L"Test Guide", 2, 100));
    CRunningInstaller installer;
    ASSERT_TRUE(installer.Start(medium, L"install"));
    const leaftest::MessageBoxInfo box = installer.WaitForMessageBox(kStartLimit);
    ASSERT_TRUE(box.window);
    EXPECT_EQ(box.caption, L"エラー");
    EXPECT_EQ(box.text, kNewerVersion);
    ASSERT_TRUE(installer.WaitForMainWindow());
    // The box could cover the page, and its pixels would then be captured as part of the title.
    MoveAside(box.window);

    const HWND page = installer.VisiblePage();
    const std::vector<HWND> statics = CRunningInstaller::Statics(page);
    ASSERT_FALSE(statics.empty());
    // The title starts with a line break. The blank line above it adds no ink to any column, so
    // the comparison as a single line still holds.
    ASSERT_EQ(leaftest::TextOf(statics.front()), L"\n" + kTitle);
    // Must be the same size and weight as the page's title font, or the columns would not match.
    const CFont titleFont = CreatePointFont(160, FW_BOLD);
    ASSERT_TRUE(DrawsJapanese(titleFont.Get())) << "the prefix has no font with Japanese glyphs";
    EXPECT_TRUE(ShowsOnOneLine(statics.front(), kTitle, titleFont.Get())) << "the page's title";

    const HWND boxText = TextOfMessageBox(box);
    ASSERT_TRUE(boxText);
    NONCLIENTMETRICSW metrics{};
    // The call fails unless the structure's size is filled in first.
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    // Message boxes draw their text in this font from the system's settings.
    const CFont messageFont(CreateFontIndirectW(&metrics.lfMessageFont));
    ASSERT_TRUE(DrawsJapanese(messageFont.Get())) << "the prefix has no font with Japanese glyphs";
    EXPECT_TRUE(ShowsInAnyLines(boxText, kNewerVersion, messageFont.Get())) << "the message box's text";

    // Taken before the box is answered, since the answer closes it.
    SaveScreenshot(installer.MainWindow(), L"install-progress-japanese");
    SaveScreenshot(box.window, L"message-box-japanese");
    ASSERT_TRUE(leaftest::AnswerMessageBox(box, IDOK, kStepLimit));
    DWORD exitCode = 0;
    EXPECT_TRUE(installer.WaitForExit(exitCode));
    // A newer version on record ends with 2, like a cancel, and not with the 1 of a failure.
    EXPECT_EQ(exitCode, 2u);
}
