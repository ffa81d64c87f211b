#include <gtest/gtest.h>

#include "window/tests/TestWindows.h"

TEST(WindowBinding, BoundFromNcCreateToNcDestroy)
{
    CRecordingWindow window;
    ASSERT_TRUE(window.Create(nullptr, MakeRect(0, 0, 100, 80), L"binding", WS_POPUP));
    const HWND handle = window.Handle();
    EXPECT_EQ(CWindow::FromHandle(handle), &window);

    // Only a top-level window's WM_GETMINMAXINFO may come before WM_NCCREATE, and it is not ours.
    ASSERT_FALSE(window.log.empty());
    EXPECT_EQ(window.log.front().message, static_cast<UINT>(WM_NCCREATE));
    for (const auto& entry : window.log)
        EXPECT_TRUE(entry.bound) << "message " << entry.message;

    DestroyWindow(handle);
    EXPECT_EQ(window.log.back().message, static_cast<UINT>(WM_NCDESTROY));
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_FALSE(IsWindow(handle));
}

TEST(WindowBinding, ObjectDestroysItsWindow)
{
    HWND handle = nullptr;
    {
        CRecordingWindow window;
        handle = window.Create(nullptr, MakeRect(0, 0, 50, 50), L"", WS_POPUP);
        ASSERT_TRUE(handle);
    }
    EXPECT_FALSE(IsWindow(handle));
}

TEST(WindowBinding, ForeignWindowsHaveNoObject)
{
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
    CNamedWindow named;
    CRecordingWindow generated;
    ASSERT_TRUE(named.Create(nullptr, MakeRect(0, 0, 10, 10), L"", WS_POPUP));
    ASSERT_TRUE(generated.Create(nullptr, MakeRect(0, 0, 10, 10), L"", WS_POPUP));
    wchar_t name[256];
    GetClassNameW(named.Handle(), name, 256);
    EXPECT_STREQ(name, L"LeafTestNamedClass");
    GetClassNameW(generated.Handle(), name, 256);
    EXPECT_EQ(std::wstring(name).rfind(L"Leaf:", 0), 0u) << name;
    EXPECT_EQ(GetClassLongPtrW(generated.Handle(), GCL_STYLE), static_cast<ULONG_PTR>(CS_DBLCLKS));
}
