/*
 * Tests the frame window and the message loop with real windows on the test's own thread. The
 * frame tests create a client inside WM_CREATE and compare its size, focus and styles with the
 * frame's. The loop tests queue messages before Run, let filters, an idle handler and a window
 * count what reaches them, and end the loop with a quit code that is itself part of the check.
 */
#include <gtest/gtest.h>

#include "window/DeviceContext.h"
#include "window/FrameWindow.h"
#include "window/MessageLoop.h"
#include "window/tests/TestWindows.h"

namespace {

class CTestFrame : public CFrameWindow {
public:
    CRecordingWindow client;

protected:
    CWindowClass& WindowClass() override
    {
        // A function-local static, so that the registration is shared by the frames of both tests
        // and outlives them.
        static CWindowClass windowClass =
            CWindowClass::Own(L"", 0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), IDC_ARROW);
        return windowClass;
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_CREATE) {
            // Created empty on purpose: a client that later fills the frame can only have been
            // sized by the frame.
            SetClient(client.Create(Handle(), MakeRect(0, 0, 0, 0), L"", WS_CHILD | WS_VISIBLE));
            // 0 lets the creation go on; -1 would make the system destroy the window.
            result = 0;
            return true;
        }
        return CFrameWindow::OnMessage(message, wParam, lParam, result);
    }
};

RECT ClientRectOf(HWND window)
{
    RECT rect;
    GetClientRect(window, &rect);
    return rect;
}

} // namespace

TEST(FrameWindow, ClientFillsTheClientAreaTakesTheFocusAndNothingIsErased)
{
    CTestFrame frame;
    ASSERT_TRUE(frame.CreateFrame(MakeRect(0, 0, 300, 200), L"frame", WS_POPUP | WS_THICKFRAME));
    // No extended style is passed to CreateFrame here, so these bits do not come from the test.
    // The next test passes one.
    EXPECT_EQ(GetWindowLongPtrW(frame.Handle(), GWL_EXSTYLE) & (WS_EX_APPWINDOW | WS_EX_WINDOWEDGE),
              WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);

    const RECT frameClient = ClientRectOf(frame.Handle());
    const RECT client = ClientRectOf(frame.client.Handle());
    EXPECT_EQ(client.right, frameClient.right);
    EXPECT_EQ(client.bottom, frameClient.bottom);

    // The client was laid out during creation; this covers a later change of size as well.
    SetWindowPos(frame.Handle(), nullptr, 0, 0, 420, 330, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(ClientRectOf(frame.client.Handle()).right, ClientRectOf(frame.Handle()).right);
    EXPECT_EQ(ClientRectOf(frame.client.Handle()).bottom, ClientRectOf(frame.Handle()).bottom);

    ShowWindow(frame.Handle(), SW_SHOW);
    SetFocus(frame.Handle());
    // The focus was given to the frame, which has to hand it on to its client.
    EXPECT_EQ(GetFocus(), frame.client.Handle());

    const CClientDC dc(frame.Handle());
    EXPECT_EQ(SendMessageW(frame.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0), 1);
}

TEST(FrameWindow, AGivenExtendedStyleIsKept)
{
    CTestFrame frame;
    ASSERT_TRUE(frame.CreateFrame(MakeRect(0, 0, 100, 100), L"", WS_POPUP, WS_EX_TOOLWINDOW));
    // Masking both bits and expecting one also proves that WS_EX_APPWINDOW was not added to the
    // caller's style.
    EXPECT_EQ(GetWindowLongPtrW(frame.Handle(), GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_APPWINDOW),
              WS_EX_TOOLWINDOW);
}

namespace {

// Consumes one chosen message, counts it and can take itself off the loop from inside the call,
// while the loop is still busy with its filters.
struct CCountingFilter : CMessageFilter {
    UINT consume = 0;
    int seen = 0;
    CMessageLoop* loop = nullptr;
    bool removeSelf = false;

    bool PreTranslateMessage(MSG& message) override
    {
        if (message.message != consume)
            return false;
        ++seen;
        if (removeSelf)
            loop->RemoveMessageFilter(this);
        return true;
    }
};

struct CCountingIdle : CIdleHandler {
    int calls = 0;
    HWND window = nullptr;

    // Asks twice for more idle time, then posts the message that ends the loop and lets it wait.
    bool OnIdle() override
    {
        // Calls 1 and 2 return true and so ask for another; call 3 posts the closing message and
        // returns false, so the loop goes back to waiting and finds it.
        if (++calls == 3)
            PostMessageW(window, WM_APP + 2, 0, 0);
        return calls < 3;
    }
};

} // namespace

TEST(MessageLoop, FiltersConsumeIdleHandlersRunAndTheQuitCodeIsReturned)
{
    CRecordingWindow window;
    ASSERT_TRUE(window.Create(nullptr, MakeRect(0, 0, 10, 10), L"", WS_POPUP));
    CMessageLoop loop;
    CCountingFilter filter;
    filter.consume = WM_APP + 1;
    CCountingIdle idle;
    idle.window = window.Handle();
    loop.AddMessageFilter(&filter);
    loop.AddIdleHandler(&idle);
    // The window ends the loop: WM_APP + 2 quits with the number of idle calls so far, which is
    // how the count of 3 becomes the value Run returns.
    window.answer = [&](UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message == WM_APP + 2)
            PostQuitMessage(idle.calls);
        if (message == WM_TIMER)
            PostQuitMessage(-1);  // the loop did not get on: end the test instead of hanging
        result = 0;
        // Nothing is marked as handled, so the messages still take their usual way after being
        // looked at.
        return false;
    };
    // Ten seconds are far more than the test needs. If the timer does fire, the quit code -1 fails
    // the comparison with 3.
    SetTimer(window.Handle(), 1, 10000, nullptr);

    // One message for the filter and one it lets pass, both queued before the loop starts.
    PostMessageW(window.Handle(), WM_APP + 1, 0, 0);
    PostMessageW(window.Handle(), WM_APP, 0, 0);
    const int code = loop.Run();

    EXPECT_EQ(code, 3);
    EXPECT_EQ(idle.calls, 3);
    EXPECT_EQ(filter.seen, 1);
    EXPECT_FALSE(window.Received(WM_APP + 1));  // consumed: never dispatched
    EXPECT_TRUE(window.Received(WM_APP));
    loop.RemoveIdleHandler(&idle);
    loop.RemoveMessageFilter(&filter);
}

TEST(MessageLoop, AFilterMayRemoveItselfWhileFiltering)
{
    CRecordingWindow window;
    ASSERT_TRUE(window.Create(nullptr, MakeRect(0, 0, 10, 10), L"", WS_POPUP));
    CMessageLoop loop;
    CCountingFilter first;
    CCountingFilter second;
    first.consume = second.consume = WM_APP;
    first.loop = &loop;
    first.removeSelf = true;
    loop.AddMessageFilter(&first);
    loop.AddMessageFilter(&second);

    PostMessageW(window.Handle(), WM_APP, 0, 0);
    PostMessageW(window.Handle(), WM_APP, 0, 0);
    // WM_QUIT is handed out only when the posted messages are gone from the queue, so both are
    // filtered before Run returns 7.
    PostQuitMessage(7);
    EXPECT_EQ(loop.Run(), 7);
    // The first filter takes message one and leaves; message two then reaches the second filter.
    // Had the consumed message been offered further, the second would have counted 2.
    EXPECT_EQ(first.seen, 1);
    EXPECT_EQ(second.seen, 1);
    EXPECT_FALSE(window.Received(WM_APP));
}
