/*
 * Starts the real installer and launcher, measures the controls they show and compares the sizes
 * with the rooms their contracts give. Each test finds a control by its position or id, looks up
 * the contract's place by the text shown there and lets RoomOfPlace work out the expected box. The
 * session's resolution is asserted first, because at another one the pixel sizes could not be
 * compared.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "checker/CheckTextFit.h"
#include "installer/contract/InstallerContract.h"
#include "installer/engine/InstallerTexts.h"
#include "installer/tests/InstalledManual.h"
#include "installer/tests/RunningInstaller.h"
#include "launcher/contract/LauncherContract.h"
#include "launcher/engine/LauncherTexts.h"
#include "launcher/tests/FixtureMedium.h"
#include "launcher/tests/RunningLauncher.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ScreenResolution.h"
#include "tests/driver/WindowFinder.h"

// The checker measures a translation against the room the program's contract gives its place, and
// the running programs lay their texts out in that same room: a column, a block or a button moved
// in a program's contract moves the checker's verdict with it. The rooms are at 96 dots per inch,
// the session's.

namespace {

// The place of `program` that shows `text` first.
const TextPlace* PlaceShowing(const ProgramContract& program, const std::wstring& text)
{
    // Only the first text of a place is compared, so a text that stands later in a place's list is
    // not found. Every place needs at least one text, as front() on an empty list is undefined.
    // The pointer returned leads into the program's own list and is valid as long as that list.
    for (const TextPlace& place : program.Places) {
        if (place.Texts.front() == text)
            return &place;
    }
    return nullptr;
}

std::string Describe(const SIZE& size)
{
    // SIZE has no comparison of its own; as text, such as "120 x 24", two sizes can be compared at
    // once and a failure shows both.
    return std::to_string(size.cx) + " x " + std::to_string(size.cy);
}

SIZE SizeOf(const RECT& rect)
{
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

TEST(CheckerContract, TheInstallersRoomsAreTheBoxesItsPagesLayTheirTextsIn)
{
    ASSERT_EQ(leaftest::SessionDotsPerInch(), 96);
    const ProgramContract& installer = InstallerContract();
    // Declared before the running installer, so that it is destroyed after it.
    CInstalledManual installed;
    CRunningInstaller running;
    ASSERT_TRUE(running.Start(installed.medium, L"uninstall"));
    ASSERT_TRUE(running.WaitForMainWindow());
    const HWND page = running.WaitForPageWith(InstallerText::kStartUninstalling);
    ASSERT_TRUE(page);
    const HWND window = running.MainWindow();

    // The confirmation's title, message and details, from the top down.
    const std::vector<HWND> statics = CRunningInstaller::Statics(page);
    // Asserted, not just expected, because the three are read by index below.
    ASSERT_EQ(statics.size(), 3u);
    const TextPlace* title = PlaceShowing(installer, InstallerText::kUninstallTitle);
    const TextPlace* message = PlaceShowing(installer, InstallerText::kStartUninstalling);
    ASSERT_TRUE(title && message);
    const SIZE titleBox = RoomOfPlace(*title);
    // The title's control may be lower than its box, so its height is only bounded, while its
    // width must match exactly because it decides where lines wrap. The message and the details
    // must fill their boxes in both directions.
    const SIZE shownTitle = SizeOf(leaftest::RectInClient(statics[0], window));
    EXPECT_EQ(shownTitle.cx, titleBox.cx) << "the title's lines are wrapped at another width";
    EXPECT_LE(shownTitle.cy, titleBox.cy) << "the title is higher than its box";
    EXPECT_EQ(Describe(SizeOf(leaftest::RectInClient(statics[1], window))), Describe(RoomOfPlace(*message)));
    EXPECT_EQ(Describe(SizeOf(leaftest::RectInClient(statics[2], window))), Describe(RoomOfPlace(InstallerDetailsPlace())));

    const std::vector<HWND> buttons = leaftest::FindControls(page, L"HotButton");
    ASSERT_EQ(buttons.size(), 2u);
    const struct {
        HWND Button;
        const wchar_t* Caption;
    } captions[] = {{buttons[0], InstallerText::kCancelButton}, {buttons[1], InstallerText::kUninstallButton}};
    for (const auto& caption : captions) {
        SCOPED_TRACE(leaftest::ToUtf8(caption.Caption));
        const TextPlace* place = PlaceShowing(installer, caption.Caption);
        ASSERT_TRUE(place);
        // Only the width is compared: it is what a longer translation runs out of.
        EXPECT_EQ(SizeOf(leaftest::RectInClient(caption.Button, window)).cx, RoomOfPlace(*place).cx);
    }
}

TEST(CheckerContract, TheLaunchersRoomsAreTheBoxesItsViewLaysItsTextsIn)
{
    ASSERT_EQ(leaftest::SessionDotsPerInch(), 96);
    const ProgramContract& launcher = LauncherContract();
    CFixtureMedium medium;
    // One language is enough, as the heading and the three buttons are all that is measured.
    ASSERT_TRUE(medium.WriteLanguages({L"English"}));
    CRunningLauncher running(medium);
    ASSERT_TRUE(running.Window());

    const std::vector<HWND> labels = leaftest::FindControls(running.View(), L"Static");
    ASSERT_EQ(labels.size(), 1u);
    const TextPlace* heading = PlaceShowing(launcher, LauncherText::kSelectLanguage);
    ASSERT_TRUE(heading);
    const SIZE headingBox = RoomOfPlace(*heading);
    const SIZE shownHeading = SizeOf(running.RectInView(labels[0]));
    EXPECT_EQ(shownHeading.cx, headingBox.cx) << "the heading stands in a box of another width";
    EXPECT_LE(shownHeading.cy, headingBox.cy) << "the heading is higher than its box";

    // The system draws a push button's caption within the edges of its frame.
    const struct {
        int Id;
        const wchar_t* Caption;
    } buttons[] = {{1001, LauncherText::kInstallButton}, {1002, LauncherText::kOpenButton}, {1003, LauncherText::kQuitButton}};
    for (const auto& button : buttons) {
        SCOPED_TRACE(leaftest::ToUtf8(button.Caption));
        const TextPlace* place = PlaceShowing(launcher, button.Caption);
        ASSERT_TRUE(place);
        // The contract's room is that of the caption, so the frame is added on both sides: with an
        // edge of 2 pixels, a room of 96 belongs to a button of 100.
        EXPECT_EQ(SizeOf(running.RectInView(running.Control(button.Id))).cx,
                  RoomOfPlace(*place).cx + 2 * GetSystemMetrics(SM_CXEDGE));
    }
}
