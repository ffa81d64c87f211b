/*
 * Checks how a CWindow object and its window handle are tied together: when the tie begins and
 * ends, who destroys the window, where messages go and which window class is used. The tests
 * create real windows and watch them through the log of CRecordingWindow or the list filled by
 * CEndingWindow. Both pass messages on to CWindow::OnMessage after noting them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "window/tests/TestWindows.h"

TEST(WindowBinding, BoundFromNcCreateToNcDestroy)
{
    CRecordingWindow window;
    ASSERT_TRUE(window.Create(nullptr, MakeRect(0, 0, 100, 80), L"binding", WS_POPUP));
    // Kept in a local because Handle() gives null once the window is gone, and IsWindow still
    // needs the old value.
    const HWND handle = window.Handle();
    EXPECT_EQ(CWindow::FromHandle(handle), &window);

    // Only a top-level window's WM_GETMINMAXINFO may come before WM_NCCREATE, and it is not ours.
    ASSERT_FALSE(window.log.empty());
    EXPECT_EQ(window.log.front().message, static_cast<UINT>(WM_NCCREATE));
    // The flag was stored while each message was being handled, so this shows that FromHandle
    // already worked before Create returned.
    for (const auto& entry : window.log)
        EXPECT_TRUE(entry.bound) << "message " << entry.message;

    DestroyWindow(handle);
    // The log belongs to the object, not to the window, so it can still be read after the
    // destruction.
    EXPECT_EQ(window.log.back().message, static_cast<UINT>(WM_NCDESTROY));
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_FALSE(IsWindow(handle));
}

namespace {

// Writes the end of its window into `ends`, which outlives it.
class CEndingWindow : public CWindow {
public:
    // Keeps a reference, so the caller's vector must live longer than this object: the destructor
    // can still add to it.
    CEndingWindow(std::vector<UINT>& ends, bool destroyInOwnDestructor)
        : m_ends(ends), m_destroyInOwnDestructor(destroyInOwnDestructor)
    {
    }

    ~CEndingWindow() override
    {
        // While this body runs, virtual calls still reach this class, so OnMessage sees both
        // messages. Once it has ended, they go to CWindow's version and nothing is recorded.
        if (m_destroyInOwnDestructor)
            Destroy();
    }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_DESTROY || message == WM_NCDESTROY)
            m_ends.push_back(message);
        return CWindow::OnMessage(message, wParam, lParam, result);
    }

private:
    std::vector<UINT>& m_ends;
    bool m_destroyInOwnDestructor;
};

} // namespace

TEST(WindowBinding, ObjectDestroysItsWindow)
{
    // Left to CWindow's destructor, the destruction no longer reaches the derived handlers.
    const struct {
        const char* name;
        bool destroyInOwnDestructor;
        std::vector<UINT> seen;
    } cases[] = {
        {"in the derived destructor", true, {WM_DESTROY, WM_NCDESTROY}},
        {"in CWindow's destructor", false, {}},
    };
    for (const auto& test : cases) {
        std::vector<UINT> ends;
        HWND handle = nullptr;
        {
            // The inner block ends the window's life before the checks, while the vector and the
            // handle stay readable. With true the list ends as WM_DESTROY, WM_NCDESTROY; with
            // false it stays empty, yet the window must be gone in both cases.
            CEndingWindow window(ends, test.destroyInOwnDestructor);
            handle = window.Create(nullptr, MakeRect(0, 0, 50, 50), L"", WS_POPUP);
            ASSERT_TRUE(handle) << test.name;
        }
        EXPECT_FALSE(IsWindow(handle)) << test.name;
        EXPECT_EQ(ends, test.seen) << test.name;
    }
}

TEST(WindowBinding, ForeignWindowsHaveNoObject)
{
    // Created directly through the system, so no CWindow object is ever tied to it, and the test
    // must destroy it itself.
    const HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(edit);
    EXPECT_EQ(CWindow::FromHandle(edit), nullptr);
    EXPECT_EQ(CWindow::FromHandle(nullptr), nullptr);
    DestroyWindow(edit);
}

TEST(WindowBinding, HandledMessagesGiveTheirResultUnhandledReachTheDefault)
{
    CRecordingWindow window;
    // Set before Create, so it is also asked about the creation messages. It must return false for
    // them: a WM_NCCREATE answered with 0 would make the creation fail.
    window.answer = [](UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message != WM_APP)
            return false;
        result = 1234;
        return true;
    };
    ASSERT_TRUE(window.Create(nullptr, MakeRect(0, 0, 50, 50), L"title", WS_POPUP));
    EXPECT_EQ(SendMessageW(window.Handle(), WM_APP, 0, 0), 1234);
    // WM_GETTEXTLENGTH is left to DefWindowProcW, which knows the title.
    EXPECT_EQ(SendMessageW(window.Handle(), WM_GETTEXTLENGTH, 0, 0), 5);
}

TEST(WindowBinding, ClassNamesAreGivenOrGenerated)
{
    class CNamedWindow : public CWindow {
    protected:
        CWindowClass& WindowClass() override
        {
            static CWindowClass windowClass = CWindowClass::Own(L"LeafTestNamedClass", 0, nullptr, IDC_ARROW);
            return windowClass;
        }
    };
    // Overrides nothing, so its window class comes from CWindow itself.
    class CUsualChild : public CWindow {};
    CNamedWindow named;
    CRecordingWindow generated;
    CUsualChild child;
    ASSERT_TRUE(named.Create(nullptr, MakeRect(0, 0, 10, 10), L"", WS_POPUP));
    ASSERT_TRUE(generated.Create(nullptr, MakeRect(0, 0, 10, 10), L"", WS_POPUP));
    ASSERT_TRUE(child.Create(generated.Handle(), MakeRect(0, 0, 10, 10), L"", WS_CHILD));
    wchar_t name[256];
    GetClassNameW(named.Handle(), name, 256);
    EXPECT_STREQ(name, L"LeafTestNamedClass");
    GetClassNameW(generated.Handle(), name, 256);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test; a
    // name without the prefix gives npos.
    EXPECT_EQ(std::wstring(name).rfind(L"Leaf:", 0), 0u) << name;
    EXPECT_EQ(GetClassLongPtrW(generated.Handle(), GCL_STYLE), static_cast<ULONG_PTR>(CS_DBLCLKS));
    // A window without a class of its own gets the usual child class.
    GetClassNameW(child.Handle(), name, 256);
    EXPECT_EQ(std::wstring(name).rfind(L"Leaf:", 0), 0u) << name;
    EXPECT_EQ(GetClassLongPtrW(child.Handle(), GCL_STYLE),
              static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    // A class background may be a system colour index plus one instead of a brush handle, which is
    // why a plain number is compared.
    EXPECT_EQ(GetClassLongPtrW(child.Handle(), GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
}
