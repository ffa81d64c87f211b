/*
 * Tests HandleDialogKeys by passing it hand-made key messages, without a message queue in between.
 * The fixture shows a container with three buttons and a window outside it; each case sets the
 * focus and perhaps Shift, calls the routine through Press, and then looks at three things: the
 * return value, where the focus is, and the click commands in the container's log.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "window/HandleDialogKeys.h"
#include "window/tests/TestWindows.h"

namespace {

// Distinct ids, so that a wrong button shows up in the result. The tests pass the middle one as
// default button and the last one as escape button, while the focus rests elsewhere for Enter and
// Esc.
constexpr int kFirstId = 11;
constexpr int kMiddleId = 12;
constexpr int kLastId = 13;

// A shown container with three buttons in tab order, and a window of the same thread outside it.
class HandleDialogKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(container.Create(nullptr, MakeRect(0, 0, 300, 200), L"container", WS_POPUP | WS_VISIBLE));
        int top = 10;
        for (const int id : {kFirstId, kMiddleId, kLastId}) {
            ASSERT_TRUE(CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, top, 80, 24,
                                        container.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                        GetModuleHandleW(nullptr), nullptr));
            top += 30;
        }
        ASSERT_TRUE(outside.Create(nullptr, MakeRect(400, 0, 500, 100), L"outside", WS_POPUP | WS_VISIBLE));
        // Creating the buttons may already have sent the container messages, which must not count
        // as results.
        container.log.clear();
    }

    // The key state belongs to the thread and outlives the fixture: a Shift left down would turn
    // the next test's Tab into Shift+Tab.
    void TearDown() override { HoldShift(false); }

    HWND Button(int id) const { return GetDlgItem(container.Handle(), id); }

    // GetKeyState reads the thread's key state, which a test sets without pressing anything.
    static void HoldShift(bool down)
    {
        BYTE keys[256] = {};
        // Starts from the present state, so that the other 255 keys stay as they are.
        GetKeyboardState(keys);
        // The high bit of a key's byte means that it is down; GetKeyState then returns a negative
        // value.
        keys[VK_SHIFT] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }

    bool Press(UINT message, WPARAM key, int defaultButtonId, int escapeButtonId)
    {
        // Addressed to the window with the focus, as the system does with real keys, so the target
        // may be the container itself or lie outside it.
        const MSG queued{GetFocus(), message, key, 0, 0, {}};
        return HandleDialogKeys(container.Handle(), queued, defaultButtonId, escapeButtonId);
    }

    // The ids of the clicks the routine sent the container: commands from no control window.
    std::vector<int> Clicks() const
    {
        std::vector<int> ids;
        for (const CRecordingWindow::Entry& entry : container.log) {
            // BN_CLICKED is 0, so a click on button 12 arrives as wParam 12 with lParam 0. A
            // button that is really pressed puts its own handle in lParam and is not counted.
            if (entry.message == WM_COMMAND && entry.lParam == 0 && HIWORD(entry.wParam) == BN_CLICKED)
                ids.push_back(LOWORD(entry.wParam));
        }
        return ids;
    }

    CRecordingWindow container;
    CRecordingWindow outside;
};

} // namespace

TEST_F(HandleDialogKeysTest, TabAndShiftTabMoveBetweenTheTabStopsFromWhereverTheFocusRests)
{
    enum Start { OnContainer, OnFirst, OnLast, Outside };
    const struct {
        const char* name;
        Start start;
        bool backwards;
        int expected;
    } cases[] = {
        {"focus on the container itself, Tab", OnContainer, false, kFirstId},
        {"focus on the container itself, Shift+Tab", OnContainer, true, kLastId},
        {"focus outside the container, Tab", Outside, false, kFirstId},
        {"focus outside the container, Shift+Tab", Outside, true, kLastId},
        {"first control, Tab", OnFirst, false, kMiddleId},
        {"first control, Shift+Tab wraps", OnFirst, true, kLastId},
        {"last control, Tab wraps", OnLast, false, kFirstId},
        {"last control, Shift+Tab", OnLast, true, kMiddleId},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // In the order of the Start values, which index it; a new start needs its place in both.
        const HWND start[] = {container.Handle(), Button(kFirstId), Button(kLastId), outside.Handle()};
        SetFocus(start[row.start]);
        // Stops the test when the focus did not arrive, since the expected result depends on it.
        ASSERT_EQ(GetFocus(), start[row.start]);
        HoldShift(row.backwards);
        // Valid default and escape ids are passed along, so a Tab mistaken for Enter or Esc would
        // leave a click behind.
        EXPECT_TRUE(Press(WM_KEYDOWN, VK_TAB, kMiddleId, kLastId));
        EXPECT_EQ(GetFocus(), Button(row.expected));
        // The log is not cleared between rows, so this covers the rows before as well.
        EXPECT_TRUE(Clicks().empty());
    }
}

TEST_F(HandleDialogKeysTest, TabInAContainerWithoutTabStopsIsLeftToTheFocusedWindow)
{
    CRecordingWindow empty;
    ASSERT_TRUE(empty.Create(nullptr, MakeRect(0, 300, 100, 400), L"empty", WS_POPUP | WS_VISIBLE));
    SetFocus(empty.Handle());
    const MSG queued{empty.Handle(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    // False leaves the message to the caller for normal dispatch, and the focus has not moved.
    EXPECT_FALSE(HandleDialogKeys(empty.Handle(), queued, kFirstId, kLastId));
    EXPECT_EQ(GetFocus(), empty.Handle());
}

TEST_F(HandleDialogKeysTest, EnterClicksTheDefaultButtonEscTheEscapeButtonOtherKeysPassThrough)
{
    const struct {
        const char* name;
        UINT message;
        WPARAM key;
        int escapeButtonId;
        bool consumed;
        std::vector<int> clicks;
    } cases[] = {
        {"Enter", WM_KEYDOWN, VK_RETURN, kLastId, true, {kMiddleId}},
        {"Enter without an escape button", WM_KEYDOWN, VK_RETURN, 0, true, {kMiddleId}},
        {"Esc", WM_KEYDOWN, VK_ESCAPE, kLastId, true, {kLastId}},
        {"Esc without an escape button", WM_KEYDOWN, VK_ESCAPE, 0, false, {}},
        {"a letter", WM_KEYDOWN, 'A', kLastId, false, {}},
        {"Enter let go", WM_KEYUP, VK_RETURN, kLastId, false, {}},
        {"Tab let go", WM_KEYUP, VK_TAB, kLastId, false, {}},
        {"the character of Enter", WM_CHAR, L'\r', kLastId, false, {}},
    };
    // Enter is consumed with or without an escape button, Esc only with one: id 0 means none. The
    // WM_CHAR row carries 13, the same number as VK_RETURN, so looking at the key without the
    // message would click by mistake.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        SetFocus(Button(kFirstId));
        // Emptied after the focus is set, so that just this row's clicks are compared.
        container.log.clear();
        EXPECT_EQ(Press(row.message, row.key, kMiddleId, row.escapeButtonId), row.consumed);
        EXPECT_EQ(Clicks(), row.clicks);
        // The clicked button does not take the focus, and letting Tab go does not move it a second
        // time.
        EXPECT_EQ(GetFocus(), Button(kFirstId));
    }
}
