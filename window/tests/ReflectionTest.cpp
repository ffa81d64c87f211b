/*
 * Tests how a parent window returns notifications to the child that sent them. The fixture's
 * parent and child record what they receive; the tests send messages to the parent and look at the
 * child's log and at the answer that comes back through SendMessageW. A second group uses a
 * superclassed owner-drawn button and puts foreign subclasses over its procedure, to show that
 * finding the object and reflecting to it do not depend on which procedure the window has at the
 * moment.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "window/DeviceContext.h"
#include "window/OwnerDraw.h"
#include "window/Reflection.h"
#include "window/tests/TestWindows.h"

namespace {

class ReflectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(nullptr, MakeRect(0, 0, 300, 200), L"parent", WS_POPUP));
        // The id 77 and the position both matter later: some notifications identify the child by
        // id and others by a point in the parent.
        ASSERT_TRUE(child.Create(parent.Handle(), MakeRect(10, 10, 110, 60), L"", WS_CHILD | WS_VISIBLE,
                                 0, 77));
        child.answer = [](UINT message, WPARAM, LPARAM, LRESULT& result) {
            if (!IsReflectedMessage(message))
                return false;
            // Depends on the message, so that an answer can be traced: WM_COMMAND, 0x0111, arrives
            // as 0x2111 and is answered with 0x7111.
            result = 0x5000 + message;
            return true;
        };
        // Drops the messages of the creation; the tests count the log's entries.
        child.log.clear();
    }

    // Declared before the child and so destroyed after it: the child's window goes while its
    // parent still exists.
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
    // This structure has no window handle, so the child can be found by its id alone.
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = 77;
    COMPAREITEMSTRUCT compare{};
    compare.CtlType = ODT_LISTBOX;
    compare.hwndItem = c;
    DELETEITEMSTRUCT deleted{};
    deleted.CtlType = ODT_LISTBOX;
    deleted.hwndItem = c;
    // A point within the child, in the parent's client coordinates.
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
    // The rows cover the different ways of naming the sender: the handle in lParam, a handle
    // inside the structure lParam points to, a control id, and the position of a click.
    for (const auto& test : cases) {
        child.log.clear();
        const LRESULT result = SendMessageW(parent.Handle(), test.message, test.wParam, test.lParam);
        // Exactly one entry: the reflected message and nothing besides. The assertion also guards
        // the accesses to the first entry below.
        ASSERT_EQ(child.log.size(), 1u) << test.name;
        EXPECT_EQ(child.log[0].message, test.message + 0x2000) << test.name;
        // The parameters travel unchanged, so a child reads them as its parent would have.
        EXPECT_EQ(child.log[0].wParam, test.wParam) << test.name;
        EXPECT_EQ(child.log[0].lParam, test.lParam) << test.name;
        // The child's answer must come back as the parent's, since the sender acts on it, for
        // instance by using the brush a WM_CTLCOLOR message returns.
        EXPECT_EQ(result, static_cast<LRESULT>(0x5000 + test.message + 0x2000)) << test.name;
    }
}

TEST_F(ReflectionTest, MessagesWithoutOneOfOurChildrenStayWithTheParent)
{
    // A child of the parent, but without an object of ours bound to it. No object owns it either;
    // the system destroys it along with the parent.
    const HWND stranger = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, parent.Handle(),
                                          reinterpret_cast<HMENU>(78), GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(stranger);
    CRecordingWindow other;  // one of ours, but not a child of the parent
    ASSERT_TRUE(other.Create(nullptr, MakeRect(0, 0, 10, 10), L"", WS_POPUP));
    MEASUREITEMSTRUCT menuItem{};
    menuItem.CtlType = ODT_MENU;
    // Deliberately the child's id: only the type ODT_MENU tells that the number belongs to a menu
    // item.
    menuItem.CtlID = 77;
    // Within the parent but clear of the child.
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
    // Several rows are near misses. The menu command carries 77 with no window handle, the scroll
    // message with lParam 0 comes from the window's own scroll bar, and WM_APP carries the child's
    // handle without being a notification.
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
    // From here on the child no longer answers reflected messages itself, so the default answer is
    // what comes back.
    child.answer = nullptr;
    // The temporary DC lives until the end of the full expression, so it is still valid while the
    // message is handled.
    const LRESULT reflected = SendMessageW(parent.Handle(), WM_CTLCOLORSTATIC,
                                           reinterpret_cast<WPARAM>(CClientDC(child.Handle()).Get()),
                                           reinterpret_cast<LPARAM>(child.Handle()));
    // DefWindowProcW answers WM_CTLCOLORSTATIC with a system brush.
    EXPECT_NE(reflected, 0);
    // Shows that the answer came by way of the child and not straight from the parent's default
    // handling.
    EXPECT_TRUE(child.Received(0x2000 + WM_CTLCOLORSTATIC));
}

namespace {

// An owner-drawn push button, as the installer's pages have them: a superclass of the system
// button that counts its drawings and records the notifications reflected to it.
class CDrawnButton : public CWindow, public COwnerDraw {
public:
    int drawings = 0;
    // Original message numbers, with the reflection offset already taken off.
    std::vector<UINT> reflected;

    bool Reflected(UINT message) const
    {
        return std::find(reflected.begin(), reflected.end(), message) != reflected.end();
    }

protected:
    CWindowClass& WindowClass() override
    {
        // Shared by the buttons of all rows. The empty name makes Register generate one.
        static CWindowClass windowClass = CWindowClass::Superclass(L"BUTTON", L"");
        return windowClass;
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // Recorded before the owner-draw handling, which may consume the message; otherwise
        // WM_DRAWITEM would be missing from the list.
        if (IsReflectedMessage(message))
            reflected.push_back(message - kReflectedBase);
        if (HandleOwnerDraw(message, lParam, result))
            return true;
        // What neither step took goes on to CWindow and from there to the system button's
        // procedure, which does the clicking.
        return CWindow::OnMessage(message, wParam, lParam, result);
    }

    void DrawItem(const DRAWITEMSTRUCT&) override { ++drawings; }
};

// A subclass that someone else puts on a window: it counts the messages through it.
struct ForeignSubclass {
    WNDPROC previous = nullptr;  // of a replaced window procedure
    int messages = 0;
};

constexpr wchar_t kForeignSubclass[] = L"LeafTest.ForeignSubclass";

LRESULT CALLBACK ReplacedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A plain window procedure gets no data of its own, so the counter is looked up in a window
    // property. It must be there for as long as this procedure is installed.
    auto* subclass = static_cast<ForeignSubclass*>(GetPropW(window, kForeignSubclass));
    ++subclass->messages;
    // WM_NCDESTROY is the last message a window gets. The property is removed here, while the
    // pointer already read still serves the call below.
    if (message == WM_NCDESTROY)
        RemovePropW(window, kForeignSubclass);
    // Through CallWindowProcW, since the value SetWindowLongPtrW returned may be a special handle
    // instead of a callable address.
    return CallWindowProcW(subclass->previous, window, message, wParam, lParam);
}

void ReplaceProcedure(HWND window, ForeignSubclass& subclass)
{
    // Set before the procedure is replaced, because ReplacedProcedure uses the property without a
    // check from its first message on.
    SetPropW(window, kForeignSubclass, &subclass);
    subclass.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ReplacedProcedure)));
}

// The same counting by way of comctl32, which keeps the chain of subclasses itself and passes the
// counter in as data.
LRESULT CALLBACK CommonControlsSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR data)
{
    ++reinterpret_cast<ForeignSubclass*>(data)->messages;
    // A comctl32 subclass has to be removed before its window is gone; the message still travels
    // down the chain afterwards.
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, &CommonControlsSubclass, id);
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

TEST(ReflectionToASubclassedChild, AnOwnerDrawnButtonStillDrawsAndHearsItsNotifications)
{
    const struct {
        const char* name;
        bool replaceProcedure;  // SetWindowLongPtrW(GWLP_WNDPROC)
        bool commonControls;    // comctl32's SetWindowSubclass, over the replaced procedure if both
    } cases[] = {
        {"window procedure replaced", true, false},
        {"comctl32 subclass", false, true},
        {"both", true, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Both counters are declared before the windows and so outlive them: the messages of the
        // destruction still pass through the subclasses and are counted here.
        ForeignSubclass replaced;
        ForeignSubclass commonControls;
        CRecordingWindow parent;
        CDrawnButton button;
        ASSERT_TRUE(parent.Create(nullptr, MakeRect(0, 0, 300, 200), L"", WS_POPUP | WS_VISIBLE));
        // BS_OWNERDRAW makes the button ask its parent to draw it, which is what starts the way
        // back through reflection.
        ASSERT_TRUE(button.Create(parent.Handle(), MakeRect(10, 10, 110, 40), L"Press",
                                  WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_OWNERDRAW, 0, 5));
        const HWND b = button.Handle();
        if (test.replaceProcedure)
            ReplaceProcedure(b, replaced);
        // Installed second and therefore outermost: with both, a message passes the comctl32
        // subclass, then the replaced procedure, then the button's own.
        if (test.commonControls) {
            ASSERT_TRUE(SetWindowSubclass(b, &CommonControlsSubclass, 1, reinterpret_cast<DWORD_PTR>(&commonControls)));
        }
        // The window's current procedure is no longer ours, so the lookup cannot rest on comparing
        // procedures.
        EXPECT_EQ(CWindow::FromHandle(b), &button);

        // The creation in a visible parent may have drawn already; what counts is drawing through
        // the subclasses.
        button.drawings = 0;
        // RDW_UPDATENOW paints before the call returns, so no message loop is needed.
        RedrawWindow(b, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // Makes the button act as if clicked, and it sends WM_COMMAND to its parent.
        SendMessageW(b, BM_CLICK, 0, 0);
        // This notification is sent by hand in the button's name, with its handle as the sender.
        NMHDR notify{b, 5, NM_CLICK};
        SendMessageW(parent.Handle(), WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&notify));

        // More than zero and no exact number, since the click may cause drawing too.
        EXPECT_GT(button.drawings, 0);
        EXPECT_TRUE(button.Reflected(WM_DRAWITEM));
        EXPECT_TRUE(button.Reflected(WM_COMMAND));
        EXPECT_TRUE(button.Reflected(WM_NOTIFY));
        // The subclasses were really in the way.
        EXPECT_EQ(replaced.messages > 0, test.replaceProcedure);
        // Works both ways: a subclass that was not installed must have counted nothing.
        EXPECT_EQ(commonControls.messages > 0, test.commonControls);
    }
}
