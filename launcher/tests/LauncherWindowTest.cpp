/*
 * Starts the real launcher program on a fixture medium and checks its main window from outside:
 * how it closes and with which exit code, where its controls sit, how the keyboard moves through
 * them, and what is painted. The launcher handles input and paints in its own process, so results
 * are mostly polled up to kWait instead of being read once. The expected pictures and sizes are
 * made here independently, from the program's resources or by drawing the same text, and compared
 * with captures of the window. The tests share the desktop's foreground and input, and a launcher
 * started while another runs gives way to it, so they cannot run side by side.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/ModuleHandle.h"
#include "launcher/tests/DocumentType.h"
#include "launcher/tests/FixtureMedium.h"
#include "launcher/tests/RunningLauncher.h"
#include "tests/driver/DrawnText.h"
#include "tests/driver/Input.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/ScreenResolution.h"
#include "tests/driver/Wait.h"
#include "tests/driver/WindowFinder.h"
#include "window/DeviceContext.h"
#include "window/DisplayScale.h"
#include "window/GdiObject.h"
#include "window/PointFont.h"
#include "window/Selection.h"

namespace {

constexpr DWORD kWait = CRunningLauncher::kWait;

// Install is the default button from the start but is disabled until a language is selected, so
// Enter has to come to nothing.
TEST(LauncherWindow, EnterBeforeAnySelectionDoesNothingAndEscapeQuits)
{
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    ASSERT_TRUE(launcher.IsDefaultButton(1001));

    ASSERT_TRUE(launcher.Press(VK_RETURN));
    // An ignored key leaves no trace to wait for. The checks below mean something only once the
    // launcher's main thread has dealt with the key.
    ASSERT_TRUE(leaftest::WaitUntilHandled(launcher.Process().MainThreadId()));
    EXPECT_TRUE(launcher.Process().IsRunning());
    EXPECT_FALSE(leaftest::FindMessageBox(launcher.Process().Id()).window);
    EXPECT_EQ(medium.InstallerLog(L"English"), "");

    ASSERT_TRUE(launcher.Press(VK_ESCAPE));
    EXPECT_TRUE(launcher.EndsWith(1));
}

// The ways to end the launcher; each has to give the same exit code.
enum class Closing { QuitButton, Escape, EscapeWithSelection, CloseRequest };

// Also supplies the test names further down, so the texts have to be valid there.
void PrintTo(Closing closing, std::ostream* out)
{
    // Indexed by the enumerator's value: the order must match the enum, and a new enumerator needs
    // an entry here or the index runs past the end.
    const char* const names[] = {"QuitButton", "Escape", "EscapeWithSelection", "CloseRequest"};
    *out << names[static_cast<int>(closing)];
}

class LauncherClosing : public testing::TestWithParam<Closing> {};

// Two languages are listed so that the case with a selection can pick the second row.
TEST_P(LauncherClosing, EndsWithExitCodeOne)
{
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English", L"German"}));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    switch (GetParam()) {
    case Closing::QuitButton:
        ASSERT_TRUE(launcher.ClickControl(1003));
        break;
    case Closing::Escape:
        ASSERT_TRUE(launcher.Press(VK_ESCAPE));
        break;
    case Closing::EscapeWithSelection:
        ASSERT_TRUE(launcher.ClickRow(1));
        // Without this wait the Esc might arrive before the selection, and the case would repeat
        // the plain Escape one.
        ASSERT_TRUE(leaftest::WaitUntil([&] { return launcher.Selection() == 1; }, kWait));
        ASSERT_TRUE(launcher.Press(VK_ESCAPE));
        break;
    case Closing::CloseRequest:
        ASSERT_TRUE(leaftest::CloseRequest(launcher.Window()));
        break;
    }
    EXPECT_TRUE(launcher.EndsWith(1));
}

INSTANTIATE_TEST_SUITE_P(Ways, LauncherClosing,
                         testing::Values(Closing::QuitButton, Closing::Escape, Closing::EscapeWithSelection,
                                         Closing::CloseRequest),
                         [](const testing::TestParamInfo<Closing>& info) {
                             // PrintToString goes through PrintTo above, so an enumerator and its
                             // test bear the same name.
                             return testing::PrintToString(info.param);
                         });

// One way to spoil a medium that was complete: an overriding configuration line, or a file deleted
// afterwards.
struct BrokenCase {
    const char* what;
    std::wstring extraConfiguration;
    bool removeMessages;
    bool removeConfiguration;
};

void PrintTo(const BrokenCase& c, std::ostream* out)
{
    *out << c.what;
}

class LauncherBrokenMedium : public testing::TestWithParam<BrokenCase> {};

// Starts the program as a plain child process, because the window closes by itself and there may
// be none left to find by the time a test looks for it.
TEST_P(LauncherBrokenMedium, ClosesByItselfWithoutAMessage)
{
    const BrokenCase& c = GetParam();
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English", L"German"}, c.extraConfiguration));
    // Both files have to be there at this point, written by WriteLanguages; a failed deletion
    // stops the test, since the medium would then not be broken.
    if (c.removeMessages) {
        ASSERT_TRUE(DeleteFileW(medium.PathOf(L"Messages\\Launcher.properties").c_str()));
    }
    if (c.removeConfiguration) {
        ASSERT_TRUE(DeleteFileW(medium.PathOf(L"Configuration\\Leafrun.properties").c_str()));
    }

    leaftest::CChildProcess launcher;
    ASSERT_TRUE(launcher.Start(medium.StartExe(), L""));
    // Exit code 1 comes only from the main window's destruction; 0 would mean it never existed.
    // A message box would be modal and hold the launcher open.
    bool messageBoxSeen = false;
    EXPECT_TRUE(leaftest::WaitUntil(
        [&] {
            // Once true, the flag stays true, so a box seen in one round is not forgotten in the
            // next. A box that stays open also keeps the process running, and the wait then ends
            // in a timeout.
            messageBoxSeen = messageBoxSeen || leaftest::FindMessageBox(launcher.Id()).window != nullptr;
            return !launcher.IsRunning();
        },
        kWait));
    EXPECT_FALSE(messageBoxSeen);
    EXPECT_EQ(launcher.ExitCode(), 1u);
}

// The two rows with an empty value rely on the added line overriding the one WriteLanguages wrote.
// The other two leave the configuration text alone and delete a file.
INSTANTIATE_TEST_SUITE_P(Cases, LauncherBrokenMedium,
                         testing::Values(BrokenCase{"LanguageWithoutDocument", L"Languages_German.DocumentFile=\n",
                                                    false, false},
                                         BrokenCase{"NoMessagesFileKey", L"MessagesFile=\n", false, false},
                                         BrokenCase{"MessagesFileMissing", L"", true, false},
                                         BrokenCase{"ConfigurationMissing", L"", false, true}),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.what); });

// A visible window of the test that takes the foreground away from the launcher.
class CForegroundWindow {
public:
    // Uses the system's STATIC class, which needs no registration. The window belongs to the
    // test's thread, and DestroyWindow works only from the thread that created it, so the object
    // has to be destroyed there too.
    CForegroundWindow()
        : m_window(CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"test", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                   nullptr, nullptr, nullptr))
    {
        // Windows may refuse this request or carry it out late; whoever needs the foreground has
        // to check it, as the test below does.
        SetForegroundWindow(m_window);
    }
    ~CForegroundWindow() { DestroyWindow(m_window); }
    // A copy would destroy the same window a second time.
    CForegroundWindow(const CForegroundWindow&) = delete;
    CForegroundWindow& operator=(const CForegroundWindow&) = delete;

    HWND Handle() const { return m_window; }

private:
    HWND m_window;
};

// Exit code 0 tells the second launcher from one that had a main window, which ends with 1.
TEST(LauncherWindow, SecondLauncherEndsWithZeroAndBringsTheFirstToTheFront)
{
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}));
    CRunningLauncher first(medium);
    ASSERT_TRUE(first.Window());
    CForegroundWindow other;
    // The first launcher must really have lost the foreground before the second starts; otherwise
    // the last foreground check would hold without the second doing anything.
    ASSERT_TRUE(leaftest::WaitUntil([&] { return GetForegroundWindow() == other.Handle(); }, kWait));

    leaftest::CChildProcess second;
    ASSERT_TRUE(second.Start(medium.StartExe(), L""));
    // Waits for the end of the process first, since the exit code is final only then.
    ASSERT_TRUE(second.Wait(kWait));
    EXPECT_EQ(second.ExitCode(), 0u);
    EXPECT_TRUE(leaftest::WaitUntil([&] { return GetForegroundWindow() == first.Window(); }, kWait));
    size_t launchers = 0;
    // Counts windows by class and not by process, so a main window left by either launcher would
    // be found.
    for (HWND window : leaftest::TopLevelWindows(0))
        launchers += leaftest::ClassOf(window) == kLauncherWindowClass;
    EXPECT_EQ(launchers, 1u);
    EXPECT_TRUE(first.Process().IsRunning());
}

// The character height of the heading font, measured here as the launcher measures it.
int HeadingFontHeight()
{
    // A null window stands for the whole screen, whose resolution and text metrics are used here.
    const CClientDC screen(nullptr);
    // The size is in tenths of a point, 720 of them to the inch: at 96 dots per inch 120 * 96 /
    // 720 gives 16. The minus sign asks for a character height of 16 instead of a cell height.
    const CFont font(CreateFontW(-MulDiv(120, GetDeviceCaps(screen.Get(), LOGPIXELSY), 720), 0, 0, 0, FW_BOLD, FALSE,
                                 FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, L"MS Shell Dlg"));
    // Must outlive the call that reads the metrics, which describe the font currently selected.
    // Declared last, it goes first, so the font is no longer selected when it is deleted.
    const CSelection selection(screen.Get(), font.Get());
    TEXTMETRICW metrics = {};
    GetTextMetricsW(screen.Get(), &metrics);
    return metrics.tmHeight;
}

// RECT has neither a comparison nor a readable output of its own; as text, two rectangles can be
// compared and a failure shows all four edges.
std::string Describe(const RECT& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ")-(" + std::to_string(rect.right) + ", "
        + std::to_string(rect.bottom) + ")";
}

// The positions are plain pixels without display scaling, so they hold at the unscaled resolution;
// the heading test further down covers scaled ones.
TEST(LauncherWindow, WindowAndControlsSitWhereTheBackgroundExpectsThem)
{
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}));
    // Replaces the messages file from WriteLanguages. The umlauts also check that its text reaches
    // the window unharmed.
    ASSERT_TRUE(
        medium.WriteText(L"Messages\\Launcher.properties",
                         L"Select manual language=Sprache wählen\nInstall=Installieren\nOpen=Öffnen\nQuit=Beenden\n"));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());

    RECT client = {};
    GetClientRect(launcher.Window(), &client);
    EXPECT_EQ(Describe(client), Describe({0, 0, 460, 345}));
    const LONG_PTR style = GetWindowLongPtrW(launcher.Window(), GWL_STYLE);
    // The mask picks out the frame styles: a popup with a thin border, and neither a dialog frame
    // nor a sizing frame. Without WS_DLGFRAME there is no title bar, so the window text checked
    // next is not visible as a caption. Other style bits are ignored here.
    EXPECT_EQ(style & (WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME), WS_POPUP | WS_BORDER);
    EXPECT_EQ(leaftest::TextOf(launcher.Window()), L"Manual launcher");
    RECT workArea = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    const RECT outer = leaftest::ScreenRectOf(launcher.Window());
    // Left plus right is twice the centre, so no half pixels are lost. A window 461 wide in an
    // area from 0 to 1920 may sit at 729 to 1190: the sums 1919 and 1920 differ by 1, which is the
    // rounding allowed.
    EXPECT_LE(std::abs((outer.left + outer.right) - (workArea.left + workArea.right)), 1);
    EXPECT_LE(std::abs((outer.top + outer.bottom) - (workArea.top + workArea.bottom)), 1);

    struct Expected {
        int id;
        RECT rect;
        LONG_PTR style;
        // Null means that the text is not compared.
        const wchar_t* text;
    };
    // No language is selected yet, so Install and Open are expected with WS_DISABLED and Quit
    // without it. Styles are compared whole, so an added or lost bit shows up as a failure.
    const Expected controls[] = {
        // Owner-drawn with strings: the pictures are painted, the names are the items' texts.
        {1000, {25, 126, 226, 255}, 0x50A11111 | LBS_HASSTRINGS, nullptr},
        {1001, {334, 126, 435, 147}, 0x50014001 | WS_DISABLED, L"Installieren"},
        {1002, {334, 159, 435, 180}, 0x50014000 | WS_DISABLED, L"Öffnen"},
        {1003, {334, 234, 435, 255}, 0x50014000, L"Beenden"},
    };
    for (const Expected& expected : controls) {
        // Adds the control's id to each failure in the loop, where the line alone would not tell
        // which control was meant.
        SCOPED_TRACE(expected.id);
        const HWND control = launcher.Control(expected.id);
        ASSERT_TRUE(control);
        EXPECT_EQ(Describe(launcher.RectInView(control)), Describe(expected.rect));
        EXPECT_EQ(GetWindowLongPtrW(control, GWL_STYLE), expected.style);
        if (expected.text) {
            EXPECT_EQ(leaftest::TextOf(control), expected.text);
        }
    }

    // The heading stands on the band's lower edge, as high as its font.
    const std::vector<HWND> labels = leaftest::FindControls(launcher.View(), L"Static");
    ASSERT_EQ(labels.size(), 1u);
    const int height = HeadingFontHeight();
    ASSERT_GT(height, 0);
    // The lower edge is fixed and the upper one follows the font: a height of 20 gives a top of
    // 83.
    EXPECT_EQ(Describe(launcher.RectInView(labels[0])), Describe({47, 103 - height, 435, 103}));
    EXPECT_EQ(leaftest::TextOf(labels[0]), L"Sprache wählen");
}

// Run in prefixes of 144 and 192 dots per inch too (ScaledDisplay144.*, ScaledDisplay192.*), where
// the band is scaled with the display and a long heading is wider than it.
TEST(LauncherWindow, HeadingStaysOnOneLineInItsBand)
{
    // The expected positions are scaled by the session's value, so they apply only where the
    // screen reports the same one.
    ASSERT_EQ(leaftest::ScreenDotsPerInch(), leaftest::SessionDotsPerInch());
    const CDisplayScale scale(leaftest::SessionDotsPerInch());
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}));
    ASSERT_TRUE(medium.WriteText(L"Messages\\Launcher.properties",
                                 L"Select manual language=Sprache des Handbuchs wählen\n"));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    const std::vector<HWND> labels = leaftest::FindControls(launcher.View(), L"Static");
    ASSERT_EQ(labels.size(), 1u);
    const RECT heading = launcher.RectInView(labels[0]);
    EXPECT_EQ(heading.left, scale(47));
    EXPECT_EQ(heading.right, scale(435));
    EXPECT_EQ(heading.bottom, scale(103));
    // The band runs from 83 to 103 before scaling, 20 pixels. At twice the resolution that is 166
    // to 206, 40 pixels; a heading that wrapped onto a second line would have to start above it.
    EXPECT_GE(heading.top, scale(83)) << "the heading is higher than its band";
}

// Open leads to a recording viewer and Install to the recording installer, so the two logs tell
// which button an Enter has pressed.
TEST(LauncherWindow, DefaultButtonFollowsTheFocusAndEnterPressesIt)
{
    CFixtureMedium medium;
    ASSERT_TRUE(medium.Folder().Copy(medium.RecordingProgram(), L"Viewer\\Viewer.exe"));
    const std::wstring viewerLog = medium.PathOf(L"Viewer\\Viewer.exe.log");
    // Outlives the launcher, being declared earlier, so the document type is still registered when
    // Open is pressed.
    CDocumentType type(medium.PathOf(L"Viewer\\Viewer.exe"));
    ASSERT_TRUE(type.Registered());
    ASSERT_TRUE(
        medium.WriteLanguages({L"English"}, L"Languages_English.DocumentFile=Manual" + type.Extension() + L"\n"));
    ASSERT_TRUE(medium.WriteText(L"Manual" + type.Extension(), L"manual"));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    ASSERT_TRUE(launcher.ClickRow(0));
    ASSERT_TRUE(launcher.WaitUntilEnabled(1002));

    // Compares all three buttons, so two defaults at once fail just as none does.
    const auto onlyDefault = [&](int id) {
        for (int button = 1001; button <= 1003; ++button) {
            if (launcher.IsDefaultButton(button) != (button == id))
                return false;
        }
        return true;
    };
    // Focus on the list makes Install the default.
    const auto tabTo = [&](int id, bool backwards) -> testing::AssertionResult {
        if (!launcher.Press(VK_TAB, backwards))
            return testing::AssertionFailure() << "no key";
        // Focus and default button are awaited together, because the launcher changes both while
        // it handles the key and a check in between could see only one of them changed.
        if (leaftest::WaitUntil(
                [&] { return launcher.Focus() == launcher.Control(id) && onlyDefault(id == 1000 ? 1001 : id); }, kWait))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
            << "focus on " << GetDlgCtrlID(launcher.Focus()) << ", default Install " << launcher.IsDefaultButton(1001)
            << " Open " << launcher.IsDefaultButton(1002) << " Quit " << launcher.IsDefaultButton(1003);
    };
    EXPECT_TRUE(onlyDefault(1001));
    EXPECT_TRUE(tabTo(1001, false));
    EXPECT_TRUE(tabTo(1002, false));

    ASSERT_TRUE(launcher.Press(VK_RETURN));
    EXPECT_TRUE(leaftest::WaitUntil([&] { return !ReadTextFile(viewerLog).empty(); }, kWait));
    // The viewer's log has just shown that Enter pressed Open; the empty installer log shows that
    // it did not press Install as well.
    EXPECT_EQ(medium.InstallerLog(L"English"), "");

    // Goes round the end of the Tab order in both directions: from Quit forward to the list, back
    // from the list to Quit, and forward again.
    EXPECT_TRUE(tabTo(1003, false));
    EXPECT_TRUE(tabTo(1000, false));
    EXPECT_TRUE(tabTo(1003, true));
    EXPECT_TRUE(tabTo(1000, false));

    // The focus is on the list, so Enter goes to the default button, Install. Its log was empty
    // until now, so the single line expected below comes from this key.
    ASSERT_TRUE(launcher.Press(VK_RETURN));
    const leaftest::MessageBoxInfo box = leaftest::WaitForMessageBox(launcher.Process().Id(), kWait);
    ASSERT_TRUE(box.window);
    EXPECT_EQ(box.text, L"Install completed.");
    EXPECT_EQ(medium.InstallerLog(L"English"), " install\n");
    EXPECT_TRUE(leaftest::AnswerMessageBox(box, IDOK, kWait));
}

// The picture the launcher paints, read from the resources of its program file.
class CBackgroundPicture {
public:
    // The program is loaded as data: its resources can be read, but none of its code runs. If the
    // module does not load, the bitmap stays null and Loaded returns false.
    explicit CBackgroundPicture(const std::wstring& program)
        : m_module(LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)),
          m_bitmap(m_module ? static_cast<HBITMAP>(
                                  LoadImageW(m_module.Get(), MAKEINTRESOURCEW(201), IMAGE_BITMAP, 0, 0, 0))
                            : nullptr),
          m_dc(nullptr), m_selection(m_dc.Get(), m_bitmap.Get())
    {
    }

    bool Loaded() const { return m_bitmap.IsValid(); }
    // Meaningful only after Loaded has returned true. GetPixel gives CLR_INVALID for a point
    // outside the bitmap.
    COLORREF Pixel(int x, int y) const { return GetPixel(m_dc.Get(), x, y); }

private:
    // Declared in the order they are made: the bitmap is deselected before it goes, and goes before
    // the module it came from.
    CModuleHandle m_module;
    CBitmap m_bitmap;
    CMemoryDC m_dc;
    CSelection m_selection;
};

// Compares captured pixels with the picture at the same coordinates, which works because the view
// paints it unscaled from its upper left corner.
TEST(LauncherWindow, BackgroundShowsThroughTheHeading)
{
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}));
    const CBackgroundPicture background(medium.StartExe());
    ASSERT_TRUE(background.Loaded());
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    const RECT heading = launcher.RectInView(leaftest::FindControls(launcher.View(), L"Static").at(0));

    // The heading band right of the text, inside the label; open background; the bottom band.
    const POINT points[] = {{heading.right - 8, heading.bottom - 3}, {12, 300}, {440, 340}};
    // The band must differ from what an opaque label would paint there, or this proves nothing.
    ASSERT_NE(background.Pixel(points[0].x, points[0].y), GetSysColor(COLOR_BTNFACE));
    ASSERT_NE(background.Pixel(points[0].x, points[0].y), GetSysColor(COLOR_WINDOW));
    // Polls, because the window can exist before it has finished painting.
    EXPECT_TRUE(leaftest::WaitUntil(
        [&] {
            // One capture serves all the points of a round, so they are judged on the same state
            // of the window.
            const leaftest::CImage view = leaftest::CaptureClient(launcher.View());
            for (const POINT& point : points) {
                if (view.Pixel(point.x, point.y) != background.Pixel(point.x, point.y))
                    return false;
            }
            return true;
        },
        kWait));
    // The text itself is drawn, in black; the label paints it after the view has painted the
    // background under it.
    int black = 0;
    // The lambda keeps the latest count, so a failure reports how many black pixels the last
    // capture had.
    EXPECT_TRUE(leaftest::WaitUntil(
        [&] { return (black = leaftest::CaptureClient(launcher.View()).CountColour(heading, RGB(0, 0, 0))) > 50; },
        kWait))
        << black << " black pixels in the heading";
}

}

// A button takes '&' as the mark of a mnemonic and does not draw it, so the launcher has to treat
// translated captions specially. The test measures how wide the text comes out.
TEST(LauncherWindow, AnAmpersandInATranslatedCaptionIsShownAsWritten)
{
    const std::wstring caption = L"Quit & Exit";
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}));
    ASSERT_TRUE(medium.WriteText(L"Messages\\Launcher.properties", L"Quit=" + caption + L"\n"));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());

    // The button's text against the caption drawn as written and drawn with '&' as a mnemonic mark,
    // in the button's font and colours: the two differ by more than a column.
    const CFont font = CreatePointFont(90, 0);
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Draws the caption with the given format and returns the width of the columns that hold text
    // colour, the same measure that is later taken from the real button.
    const auto widthOf = [&](UINT format) {
        const leaftest::CImage drawn = leaftest::DrawnText(caption, font.Get(), format, ink, face);
        return leaftest::InkWidth(drawn, RECT{0, 0, drawn.Width(), drawn.Height()}, ink);
    };
    const int asWritten = widthOf(DT_NOPREFIX);
    const int asMnemonic = widthOf(0);
    // Guards the comparison below: it accepts a difference of one column, so the two widths must
    // lie more than two apart for a match with one to exclude the other.
    ASSERT_GT(std::abs(asWritten - asMnemonic), 2) << asWritten << " " << asMnemonic;

    const HWND quit = launcher.Control(1003);
    int shown = 0;
    EXPECT_TRUE(leaftest::WaitUntil(
        [&] {
            // Quit is 101 by 21 pixels in the unscaled layout, so leaving out 3 on each side
            // measures columns 3 to 98 and rows 3 to 18.
            const leaftest::CImage button = leaftest::CaptureClient(quit);
            // Inside the button's frame.
            shown = leaftest::InkWidth(button, RECT{3, 3, button.Width() - 3, button.Height() - 3}, ink);
            return std::abs(shown - asWritten) <= 1;
        },
        kWait))
        << shown << " columns of text, " << asWritten << " as written, " << asMnemonic << " as a mnemonic";
    // The changed caption must not affect what the button does: it still ends the launcher in the
    // usual way.
    ASSERT_TRUE(launcher.ClickControl(1003));
    EXPECT_TRUE(launcher.EndsWith(1));
}
