#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "window/tests/TestWindows.h"

namespace {

class ReflectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent.reflect = true;
        ASSERT_TRUE(parent.Create(nullptr, MakeRect(0, 0, 300, 200), L"parent", WS_POPUP));
        ASSERT_TRUE(child.Create(parent.Handle(), MakeRect(10, 10, 110, 60), L"", WS_CHILD | WS_VISIBLE,
                                 0, 77));
        child.answer = [](UINT message, WPARAM, LPARAM, LRESULT& result) {
            if (!IsReflectedMessage(message))
                return false;
            result = 0x5000 + message;
            return true;
        };
        child.log.clear();
    }

    CRecordingWindow parent;
    CRecordingWindow child;
};

} // namespace

TEST_F(ReflectionTest, NotificationsReachTheSendingChildRaisedBy0x2000)
{
    const HWND c = child.Handle();
    const LPARAM childParam = reinterpret_cast<LPARAM>(c);
    NMHDR notify{c, 77, NM_CLICK};
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = 77;
    draw.hwndItem = c;
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = 77;
    COMPAREITEMSTRUCT compare{};
    compare.CtlType = ODT_LISTBOX;
    compare.hwndItem = c;
    DELETEITEMSTRUCT deleted{};
    deleted.CtlType = ODT_LISTBOX;
    deleted.hwndItem = c;
    const POINT inside{20, 20};

    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {"WM_COMMAND", WM_COMMAND, MAKEWPARAM(77, BN_CLICKED), childParam},
        {"WM_NOTIFY", WM_NOTIFY, 77, reinterpret_cast<LPARAM>(&notify)},
        {"WM_DRAWITEM", WM_DRAWITEM, 77, reinterpret_cast<LPARAM>(&draw)},
        {"WM_MEASUREITEM by id", WM_MEASUREITEM, 77, reinterpret_cast<LPARAM>(&measure)},
        {"WM_COMPAREITEM", WM_COMPAREITEM, 77, reinterpret_cast<LPARAM>(&compare)},
        {"WM_DELETEITEM", WM_DELETEITEM, 77, reinterpret_cast<LPARAM>(&deleted)},
        {"WM_VKEYTOITEM", WM_VKEYTOITEM, MAKEWPARAM(VK_DOWN, 0), childParam},
        {"WM_CHARTOITEM", WM_CHARTOITEM, MAKEWPARAM('a', 0), childParam},
        {"WM_HSCROLL", WM_HSCROLL, SB_LINEDOWN, childParam},
        {"WM_VSCROLL", WM_VSCROLL, SB_LINEDOWN, childParam},
        {"WM_CTLCOLORSTATIC", WM_CTLCOLORSTATIC, 0, childParam},
        {"WM_CTLCOLORBTN", WM_CTLCOLORBTN, 0, childParam},
        {"WM_CTLCOLORLISTBOX", WM_CTLCOLORLISTBOX, 0, childParam},
        {"WM_CTLCOLOREDIT", WM_CTLCOLOREDIT, 0, childParam},
        {"WM_CTLCOLORSCROLLBAR", WM_CTLCOLORSCROLLBAR, 0, childParam},
        {"WM_PARENTNOTIFY create", WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 77), childParam},
        {"WM_PARENTNOTIFY click", WM_PARENTNOTIFY, WM_LBUTTONDOWN, MAKELPARAM(inside.x, inside.y)},
    };
    for (const auto& test : cases) {
        child.log.clear();
        const LRESULT result = SendMessageW(parent.Handle(), test.message, test.wParam, test.lParam);
        ASSERT_EQ(child.log.size(), 1u) << test.name;
        EXPECT_EQ(child.log[0].message, test.message + 0x2000) << test.name;
        EXPECT_EQ(child.log[0].wParam, test.wParam) << test.name;
        EXPECT_EQ(child.log[0].lParam, test.lParam) << test.name;
        EXPECT_EQ(result, static_cast<LRESULT>(0x5000 + test.message + 0x2000)) << test.name;
    }
}

TEST_F(ReflectionTest, MessagesWithoutOneOfOurChildrenStayWithTheParent)
{
    const HWND stranger = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, parent.Handle(),
                                          reinterpret_cast<HMENU>(78), GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(stranger);
    CRecordingWindow other;  // one of ours, but not a child of the parent
    ASSERT_TRUE(other.Create(nullptr, MakeRect(0, 0, 10, 10), L"", WS_POPUP));
    MEASUREITEMSTRUCT menuItem{};
    menuItem.CtlType = ODT_MENU;
    menuItem.CtlID = 77;
    const POINT outside{250, 150};

    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {"menu command", WM_COMMAND, 77, 0},
        {"system control", WM_COMMAND, MAKEWPARAM(78, 0), reinterpret_cast<LPARAM>(stranger)},
        {"not a child", WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(other.Handle())},
        {"menu item", WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&menuItem)},
        {"window scroll bar", WM_VSCROLL, SB_LINEDOWN, 0},
        {"click on no child", WM_PARENTNOTIFY, WM_LBUTTONDOWN, MAKELPARAM(outside.x, outside.y)},
        {"not a notification", WM_APP, 0, reinterpret_cast<LPARAM>(child.Handle())},
    };
    for (const auto& test : cases) {
        child.log.clear();
        other.log.clear();
        SendMessageW(parent.Handle(), test.message, test.wParam, test.lParam);
        EXPECT_TRUE(child.log.empty()) << test.name;
        EXPECT_TRUE(other.log.empty()) << test.name;
    }
}

TEST_F(ReflectionTest, UnansweredReflectionIsTheDefaultAnswerToTheOriginalMessage)
{
    child.answer = nullptr;
    const HDC dc = GetDC(child.Handle());
    const LRESULT reflected = SendMessageW(parent.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(child.Handle()));
    ReleaseDC(child.Handle(), dc);
    // DefWindowProcW answers WM_CTLCOLORSTATIC with a system brush.
    EXPECT_NE(reflected, 0);
    EXPECT_TRUE(child.Received(0x2000 + WM_CTLCOLORSTATIC));
}
