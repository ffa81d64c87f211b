/*
 * Runs the real launcher on a fixture medium and checks its language list through captured pixels,
 * window messages and simulated input. Each test writes the medium first, then starts the
 * launcher, since the files are what the launcher is to show. Painting happens in another process,
 * so captures are repeated until they show the expected colours or the time runs out. The last
 * test starts the launcher through a Unix shell, to give it another locale.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "launcher/tests/FixtureMedium.h"
#include "launcher/tests/LabelBitmap.h"
#include "launcher/tests/RunningLauncher.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/UnixCommand.h"
#include "tests/driver/Wait.h"
#include "tests/driver/WindowFinder.h"

namespace {

// The height of a label picture. Six rows take 120 of the list's 127 pixels, so a seventh does not
// fit.
constexpr int kRowHeight = 20;

COLORREF RowColour(const leaftest::CImage& list, int row)
{
    // The centre of the row, for row 1 the pixel (100, 30): well away from the outline, where the
    // focus rectangle would change the colour.
    return list.Pixel(100, row * kRowHeight + kRowHeight / 2);
}

// DrawFocusRect inverts every other pixel of the row's outline.
bool HasFocusRectangle(const leaftest::CImage& list, int row)
{
    // Works for pictures in one colour only. Without the rectangle the whole top edge has the fill
    // colour; with it about half does, say 90 of 180 pixels, which is clearly below 178.
    const COLORREF fill = RowColour(list, row);
    const RECT topEdge = {0, row * kRowHeight, list.Width(), row * kRowHeight + 1};
    return list.CountColour(topEdge, fill) < list.Width() - 2;
}

// Waits until the list shows `selected` with its selected picture and every other row with its
// label, and the focus rectangle on `selected` only.
bool ShowsSelection(const CRunningLauncher& launcher, int count, int selected)
{
    // Every attempt takes a fresh capture, and all rows must be right in the same one; a
    // half-painted list only leads to another attempt.
    return leaftest::WaitUntil(
        [&] {
            const leaftest::CImage list = launcher.CaptureList();
            // At most six rows are in view, so later ones are not checked. With `selected` at -1
            // no row matches, and every row must show its plain label without a focus rectangle.
            for (int row = 0; row < count && row < 6; ++row) {
                const COLORREF expected
                    = row == selected ? CFixtureMedium::SelectedColour(row) : CFixtureMedium::LabelColour(row);
                if (RowColour(list, row) != expected || HasFocusRectangle(list, row) != (row == selected))
                    return false;
            }
            return true;
        },
        CRunningLauncher::kWait);
}

TEST(LanguageList, StartsWithoutSelectionAndButtonsDisabled)
{
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English", L"German", L"Japanese"}));
    // Declared after the medium, so it is destroyed first, while the folder it runs from still
    // exists.
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());

    EXPECT_EQ(launcher.ItemCount(), 3);
    // What a screen reader reads for the pictures.
    EXPECT_EQ(launcher.ItemTexts(), (std::vector<std::wstring>{L"English", L"German", L"Japanese"}));
    EXPECT_EQ(launcher.Selection(), LB_ERR);
    // Without a language 1001 (Install) and 1002 have nothing to act on; 1003 does not depend on a
    // selection.
    EXPECT_FALSE(launcher.IsEnabled(1001));
    EXPECT_FALSE(launcher.IsEnabled(1002));
    EXPECT_TRUE(launcher.IsEnabled(1003));
    EXPECT_TRUE(ShowsSelection(launcher, 3, -1));
}

TEST(LanguageList, MouseSelectionShowsTheSelectedPictureAndEnablesTheButtons)
{
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English", L"German", L"Japanese"}));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());

    ASSERT_TRUE(launcher.ClickRow(1));
    EXPECT_TRUE(ShowsSelection(launcher, 3, 1));
    EXPECT_EQ(launcher.Selection(), 1);
    // The launcher enables the buttons in its own process after the click, so this waits instead
    // of looking once.
    EXPECT_TRUE(launcher.WaitUntilEnabled(1001));
    EXPECT_TRUE(launcher.WaitUntilEnabled(1002));

    // A second click shows that the row selected before goes back to its plain label.
    ASSERT_TRUE(launcher.ClickRow(2));
    EXPECT_TRUE(ShowsSelection(launcher, 3, 2));
    EXPECT_EQ(launcher.Selection(), 2);
}

TEST(LanguageList, ArrowKeysMoveTheSelectionAndEnableTheButtons)
{
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English", L"German", L"Japanese"}));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());

    // Tab brings the focus to the list, the first tab stop; no mouse is used.
    ASSERT_TRUE(launcher.Press(VK_TAB));
    // The next key goes to whichever window has the focus, so the test must not press it before
    // the list has it.
    ASSERT_TRUE(leaftest::WaitUntil([&] { return launcher.Focus() == launcher.List(); }, CRunningLauncher::kWait));
    ASSERT_TRUE(launcher.Press(VK_DOWN));
    ASSERT_TRUE(leaftest::WaitUntil([&] { return launcher.Selection() != LB_ERR; }, CRunningLauncher::kWait));
    // The test does not lay down which row the first arrow key selects; it reads the row and works
    // from there.
    const int first = launcher.Selection();
    EXPECT_TRUE(launcher.WaitUntilEnabled(1001));
    EXPECT_TRUE(launcher.WaitUntilEnabled(1002));
    EXPECT_TRUE(ShowsSelection(launcher, 3, first));

    // From the last row, 2, the only way is up to row 1; from 0 or 1 the selection moves down by
    // one.
    ASSERT_TRUE(launcher.Press(first == 2 ? VK_UP : VK_DOWN));
    const int second = first == 2 ? 1 : first + 1;
    EXPECT_TRUE(ShowsSelection(launcher, 3, second));
    EXPECT_EQ(launcher.Selection(), second);
}

// An active scroll bar draws its thumb into the track between the arrows; a disabled one shows
// the bare track, one colour from arrow to arrow.
bool ScrollBarHasThumb(HWND list)
{
    // The bar lies between the right edge of the client area and that of the window, and `middle`
    // is the centre of that strip.
    const RECT window = leaftest::ScreenRectOf(list);
    const RECT client = leaftest::ClientScreenRectOf(list);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    const int middle = (client.right + window.right) / 2;
    // One pixel wide and without the arrows: with arrows 17 high and a client area of 127, rows 19
    // to 107 remain, 89 pixels. The 2 extra pixels at each end keep clear of the arrows' edges.
    const leaftest::CImage track
        = leaftest::CaptureScreen({middle, client.top + arrow + 2, middle + 1, client.bottom - arrow - 2});
    const RECT all = {0, 0, track.Width(), track.Height()};
    // The first pixel may belong to the thumb or to the track; either way a thumb brings in a
    // second colour, and the count falls short of the height.
    return track.CountColour(all, track.Pixel(0, 0)) != track.Height();
}

struct ScrollCase {
    int languages;
    bool active;
};

// GoogleTest finds this by the namespace of ScrollCase, so it must stay beside it; otherwise a
// failure would print the bytes of the struct.
void PrintTo(const ScrollCase& c, std::ostream* out)
{
    *out << c.languages << " languages";
}

class LanguageListScrollBar : public testing::TestWithParam<ScrollCase> {};

TEST_P(LanguageListScrollBar, IsActiveOnlyWhenSixRowsDoNotHoldEveryLanguage)
{
    CFixtureMedium medium;
    std::vector<std::wstring> names;
    // The names differ only in their number, as each needs files and configuration keys of its
    // own.
    for (int k = 0; k < GetParam().languages; ++k)
        names.push_back(L"Language" + std::to_wstring(k));
    ASSERT_TRUE(medium.WriteLanguages(names));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    ASSERT_EQ(launcher.ItemCount(), GetParam().languages);

    // The scroll bar is always there; the list's client area is 127 pixels high.
    EXPECT_EQ(GetWindowLongPtrW(launcher.List(), GWL_STYLE) & WS_VSCROLL, WS_VSCROLL);
    // The height decides the two cases: 6 rows need 120 pixels and fit into 127, 7 need 140 and do
    // not.
    RECT client = {};
    GetClientRect(launcher.List(), &client);
    EXPECT_EQ(client.bottom, 127);
    // The check of the scroll bar captures the screen only once, so the list must have been
    // painted before it.
    EXPECT_TRUE(leaftest::WaitUntil(
        [&] { return RowColour(launcher.CaptureList(), 0) == CFixtureMedium::LabelColour(0); }, CRunningLauncher::kWait));
    EXPECT_EQ(ScrollBarHasThumb(launcher.List()), GetParam().active);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageListScrollBar, testing::Values(ScrollCase{6, false}, ScrollCase{7, true}),
                         [](const testing::TestParamInfo<ScrollCase>& info) {
                             // Test names may hold only letters, digits and underscores, so this
                             // does not reuse the text of PrintTo, which has a space.
                             return std::to_string(info.param.languages) + "Languages";
                         });

TEST(LanguageList, LanguageWithoutItsSelectedPictureIsLeftOutAndTheNextMovesUp)
{
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English", L"German", L"Japanese"}));
    // The configuration still names German and its label picture is there; the missing half of the
    // pair is enough to leave the language out.
    ASSERT_TRUE(DeleteFileW(medium.PathOf(L"Pictures\\German_selected.bmp").c_str()));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());

    ASSERT_EQ(launcher.ItemCount(), 2);
    EXPECT_EQ(launcher.ItemTexts(), (std::vector<std::wstring>{L"English", L"Japanese"}));
    // Colours follow the order given to WriteLanguages, not the row: Japanese is number 2 there,
    // although it now stands in row 1.
    EXPECT_TRUE(leaftest::WaitUntil(
        [&] { return RowColour(launcher.CaptureList(), 1) == CFixtureMedium::LabelColour(2); }, CRunningLauncher::kWait));

    // The second row is Japanese: its own pictures, and Install runs its installer.
    ASSERT_TRUE(launcher.ClickRow(1));
    EXPECT_TRUE(
        leaftest::WaitUntil([&] { return RowColour(launcher.CaptureList(), 1) == CFixtureMedium::SelectedColour(2); },
                            CRunningLauncher::kWait));
    // A click on Install while it is still disabled would go to the view.
    ASSERT_TRUE(launcher.WaitUntilEnabled(1001));
    ASSERT_TRUE(launcher.ClickControl(1001));
    const leaftest::MessageBoxInfo box = leaftest::WaitForMessageBox(launcher.Process().Id(), CRunningLauncher::kWait);
    ASSERT_TRUE(box.window);
    EXPECT_EQ(box.text, L"Install completed.");
    // Row 1 must lead to Japanese and not to the second language of the configuration; the empty
    // German log shows that no installer ran for the language left out.
    EXPECT_EQ(medium.InstallerLog(L"Japanese"), " install\n");
    EXPECT_EQ(medium.InstallerLog(L"German"), "");
    EXPECT_TRUE(leaftest::AnswerMessageBox(box, IDOK, CRunningLauncher::kWait));
}

TEST(LanguageList, PicturesOfOtherSizesAreFittedToTheirRow)
{
    const COLORREF narrow = RGB(200, 30, 30);
    const COLORREF wide = RGB(30, 160, 60);
    const COLORREF beyond = RGB(250, 220, 0);
    const COLORREF top = RGB(20, 40, 200);
    const COLORREF bottom = RGB(220, 120, 20);
    CFixtureMedium medium;
    // Writes complete pairs for all four names; the label files replaced below are the only ones
    // that differ.
    ASSERT_TRUE(medium.WriteLanguages({L"Narrow", L"Wide", L"Plain", L"TopDown"}));
    // 120 x 20: the rest of the row shows the window colour.
    ASSERT_TRUE(medium.Folder().Write(L"Pictures\\Narrow.bmp", SolidBitmapFile(120, 20, narrow)));
    // 300 x 30: only its top-left 200 x 20 pixels are used; the rest would belong to no row.
    ASSERT_TRUE(medium.Folder().Write(
        L"Pictures\\Wide.bmp", BitmapFile(300, 30, [&](int x, int y) { return x < 200 && y < 20 ? wide : beyond; })));
    // Rows stored from the top down: drawn the right way up.
    ASSERT_TRUE(medium.Folder().Write(L"Pictures\\TopDown.bmp",
                                      BitmapFile(200, 20, [&](int, int y) { return y < 10 ? top : bottom; }, true)));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    ASSERT_EQ(launcher.ItemCount(), 4);

    // Plain keeps the fixture's label, so its colour in row 2 tells that the list has been
    // painted. The exact counts below then come from a single capture.
    EXPECT_TRUE(leaftest::WaitUntil(
        [&] { return RowColour(launcher.CaptureList(), 2) == CFixtureMedium::LabelColour(2); }, CRunningLauncher::kWait));
    const leaftest::CImage list = launcher.CaptureList();
    // The counts cover whole rows up to the edge of the client area. They can be exact because
    // nothing is selected yet, so no focus rectangle changes any pixel.
    const int width = list.Width();
    EXPECT_EQ(list.CountColour({0, 0, 120, 20}, narrow), 120 * 20);
    EXPECT_EQ(list.CountColour({120, 0, width, 20}, GetSysColor(COLOR_WINDOW)), (width - 120) * 20);
    EXPECT_EQ(list.CountColour({0, 20, width, 40}, wide), width * 20);
    // Each language keeps its own pictures, whatever their sizes.
    EXPECT_EQ(list.CountColour({0, 40, width, 60}, CFixtureMedium::LabelColour(2)), width * 20);
    // The first 10 pixel rows must have the upper colour; a picture drawn upside down would swap
    // the two counts.
    EXPECT_EQ(list.CountColour({0, 60, width, 70}, top), width * 10);
    EXPECT_EQ(list.CountColour({0, 70, width, 80}, bottom), width * 10);

    // Only the label of Narrow was replaced, so selecting it must bring up the fixture's own
    // selected picture.
    ASSERT_TRUE(launcher.ClickRow(0));
    EXPECT_TRUE(
        leaftest::WaitUntil([&] { return RowColour(launcher.CaptureList(), 0) == CFixtureMedium::SelectedColour(0); },
                            CRunningLauncher::kWait));
}

}

// A launcher started from the Unix side under the Unix locale fr_CA (user language FRC), which the
// prefix's set-up makes: Wine takes the locale from the Unix environment a process starts with, not
// from the environment a Windows program passes on.
class CCanadianLauncher {
public:
    // On each early return m_window stays null; List() then returns null, and the test stops at
    // its ASSERT.
    explicit CCanadianLauncher(const CFixtureMedium& medium)
    {
        wchar_t locales[MAX_PATH] = {};
        if (GetEnvironmentVariableW(L"LEAF_LOCALES", locales, MAX_PATH) == 0)
            return;
        const std::string program = leaftest::UnixPath(medium.StartExe());
        // The shell receives the program's path as $0, which the quotes keep in one piece even
        // with spaces. The & lets the shell end while the launcher runs on, and the redirections
        // detach the launcher from its input and output.
        if (program.empty()
            || !leaftest::RunUnixProgram({"env", "LC_ALL=fr_CA.UTF-8", "LOCPATH=" + leaftest::ToUtf8(locales), "sh",
                                          "-c", "\"$LEAF_WINE\" \"$0\" </dev/null >/dev/null 2>&1 &", program}))
            return;
        // The shell starts the program in the background, so its process id is not known here; the
        // window is found by its class.
        m_window = leaftest::WaitForTopLevel(0, kLauncherWindowClass, CRunningLauncher::kWait);
    }
    ~CCanadianLauncher()
    {
        // Waits until the window is gone, so that the next case of the loop does not find this
        // launcher's window by the same class.
        if (m_window) {
            leaftest::CloseRequest(m_window);
            leaftest::WaitUntilGone(m_window, CRunningLauncher::kWait);
        }
    }
    CCanadianLauncher(const CCanadianLauncher&) = delete;
    CCanadianLauncher& operator=(const CCanadianLauncher&) = delete;

    // The view is the first child of the main window, and the list is its control 1000.
    HWND List() const { return m_window ? GetDlgItem(GetWindow(m_window, GW_CHILD), 1000) : nullptr; }

private:
    HWND m_window = nullptr;
};

TEST(LanguageList, ACanadianUserGetsTheFrenchConfigurationUnlessCanadaHasItsOwn)
{
    // Each file offers a different list, so the list tells which file was read: English alone is
    // the plain one, German alone is FRA, and both together are FRC. Had the launcher taken FRB,
    // German would appear instead of English.
    const struct {
        const char* name;
        std::vector<std::wstring> twins;  // Leafrun_XXX.properties
        std::vector<std::wstring> languages;
    } cases[] = {
        {"the plain file only", {}, {L"English"}},
        {"France's file", {L"FRA"}, {L"German"}},
        {"Canada's file first", {L"FRA", L"FRC"}, {L"English", L"German"}},
        {"another region's file is not taken", {L"FRB"}, {L"English"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CFixtureMedium medium;
        // The extra line comes last and replaces the Languages line with both names; the entries
        // and files of both remain.
        ASSERT_TRUE(medium.WriteLanguages({L"English", L"German"}, L"Languages=English\n"));
        for (const std::wstring& twin : test.twins) {
            const std::wstring languages = twin == L"FRC" ? L"English German" : L"German";
            ASSERT_TRUE(medium.WriteText(L"Configuration\\Leafrun_" + twin + L".properties",
                                         L"MessagesFile=Messages\\Launcher.properties\nLanguages=" + languages + L"\n"
                                             + CFixtureMedium::LanguageEntries(L"English")
                                             + CFixtureMedium::LanguageEntries(L"German")));
        }
        // Created anew in each case, after all of its configuration files are written.
        const CCanadianLauncher launcher(medium);
        ASSERT_TRUE(launcher.List()) << "run through ./dev, whose prefix set-up makes the locale";
        EXPECT_EQ(ListItemTexts(launcher.List()), test.languages);
    }
}
