/*
 * Builds controls on the system LISTBOX and BUTTON classes and checks that they still act like the
 * originals while their messages pass through C++ handlers first. Each test creates a recording
 * parent, creates the control as its child and drives it with SendMessageW. The list hands
 * owner-draw messages to MeasureItem and DrawItem, which leave their traces in public fields for
 * the test to read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/OwnerDraw.h"
#include "window/tests/TestWindows.h"

namespace {

// An owner-drawn list box: a superclass of the system LISTBOX with its own procedure.
class CTestListBox : public CWindow, public COwnerDraw {
public:
    bool measuredBeforeCreateReturned = false;
    bool creating = false;
    std::vector<UINT> drawnItems;

    HWND CreateList(HWND parent)
    {
        creating = true;
        // The list is 200 by 120, room for six rows of 20, so the three items added later are all
        // visible and all get drawn.
        const HWND list = Create(parent, MakeRect(5, 5, 205, 125), L"",
                                 WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, 0, 1000);
        creating = false;
        return list;
    }

protected:
    CWindowClass& WindowClass() override
    {
        // Static because a reference is returned: the class object must outlive the call, and all
        // lists share it.
        static CWindowClass windowClass = CWindowClass::Superclass(L"LISTBOX", L"");
        return windowClass;
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // Owner-draw messages are tried first; the rest must reach CWindow, or the list would lose
        // its system behaviour.
        if (HandleOwnerDraw(message, lParam, result))
            return true;
        return CWindow::OnMessage(message, wParam, lParam, result);
    }

    void MeasureItem(MEASUREITEMSTRUCT& item) override
    {
        // True only if the call comes between the two assignments in CreateList; a later
        // measurement would store false.
        measuredBeforeCreateReturned = creating;
        item.itemHeight = 20;
        item.itemWidth = 200;
    }

    void DrawItem(const DRAWITEMSTRUCT& item) override { drawnItems.push_back(item.itemID); }
};

class CTestButton : public CWindow {
protected:
    CWindowClass& WindowClass() override
    {
        static CWindowClass windowClass = CWindowClass::Superclass(L"BUTTON", L"LeafTestButton");
        return windowClass;
    }
};

} // namespace

TEST(Superclass, OwnerDrawnListMeasuresItsItemsWhileBeingCreated)
{
    CRecordingWindow parent;
    ASSERT_TRUE(parent.Create(nullptr, MakeRect(0, 0, 300, 200), L"", WS_POPUP | WS_VISIBLE));
    CTestListBox list;
    ASSERT_TRUE(list.CreateList(parent.Handle()));
    EXPECT_TRUE(list.measuredBeforeCreateReturned);
    EXPECT_EQ(SendMessageW(list.Handle(), LB_GETITEMHEIGHT, 0, 0), 20);

    // The system list box behaviour is kept: items, selection, notifications.
    for (int i = 0; i < 3; ++i)
        SendMessageW(list.Handle(), LB_ADDSTRING, 0, 100 + i);
    EXPECT_EQ(SendMessageW(list.Handle(), LB_GETCOUNT, 0, 0), 3);
    SendMessageW(list.Handle(), LB_SETCURSEL, 2, 0);
    EXPECT_EQ(SendMessageW(list.Handle(), LB_GETCURSEL, 0, 0), 2);
    // Without LBS_HASSTRINGS the list keeps the lParam of LB_ADDSTRING as item data, so item 1
    // holds 100 + 1.
    EXPECT_EQ(SendMessageW(list.Handle(), LB_GETITEMDATA, 1, 0), 101);

    // Drops earlier drawing, such as that caused by the selection. RDW_UPDATENOW paints before
    // RedrawWindow returns, so the log can be compared at once.
    list.drawnItems.clear();
    RedrawWindow(list.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<UINT> expected{0, 1, 2};
    EXPECT_EQ(list.drawnItems, expected);

    wchar_t className[64];
    GetClassNameW(list.Handle(), className, 64);
    EXPECT_NE(std::wstring(className), L"ListBox");
}

TEST(Superclass, ButtonKeepsTheSystemBehaviour)
{
    CRecordingWindow parent;
    ASSERT_TRUE(parent.Create(nullptr, MakeRect(0, 0, 300, 200), L"", WS_POPUP | WS_VISIBLE));
    CTestButton button;
    ASSERT_TRUE(button.Create(parent.Handle(), MakeRect(10, 10, 110, 40), L"Press",
                              WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 5));
    wchar_t className[64];
    GetClassNameW(button.Handle(), className, 64);
    EXPECT_STREQ(className, L"LeafTestButton");
    EXPECT_EQ(CWindow::FromHandle(button.Handle()), &button);

    parent.log.clear();
    SendMessageW(button.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(button.Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    bool clicked = false;
    // The parent may log other messages during the click, so the whole log is searched. The 5 is
    // the control id given to Create.
    for (const auto& entry : parent.log)
        clicked = clicked || (entry.message == WM_COMMAND && entry.wParam == MAKEWPARAM(5, BN_CLICKED) &&
                              entry.lParam == reinterpret_cast<LPARAM>(button.Handle()));
    EXPECT_TRUE(clicked);
}
