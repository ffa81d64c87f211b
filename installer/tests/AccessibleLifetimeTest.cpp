#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <memory>
#include <string>

#include "common/ComReference.h"
#include "installer/ui/HotButton.h"
#include "installer/ui/ProgressBar.h"
#include "common/ComApartment.h"
#include "window/tests/TestWindows.h"

namespace {

struct CHostWindow : CRecordingWindow {
    CHostWindow()
    {
        Create(nullptr, MakeRect(300, 300, 700, 500), L"host", WS_POPUP | WS_VISIBLE);
    }
};

struct ControlCase {
    const char* what;
    std::function<std::unique_ptr<CWindow>(HWND host)> make;
    std::wstring name;
    long role;
};

struct EndCase {
    const char* what;
    bool objectFirst;  // the control's object goes, which destroys its window; else the window alone
};

VARIANT Self()
{
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

HRESULT NameOf(IAccessible& object, std::wstring& name)
{
    BSTR text = nullptr;
    const HRESULT result = object.get_accName(Self(), &text);
    name = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return result;
}

} // namespace

// A screen reader may keep a control's object after the page or the program has let the control
// go: the object must then answer that it is no longer connected, not read a window that is gone
// (or a new one under the same handle) or an object that was deleted.
TEST(AccessibleControls, AnObjectHeldPastItsControlAnswersNotConnected)
{
    const CComApartment apartment;
    ASSERT_TRUE(apartment.Initialized());
    const ControlCase controls[] = {
        {"hot button",
         [](HWND host) {
             auto button = std::make_unique<CHotButton>();
             button->Create(host, MakeRect(20, 20, 155, 56), L"Press", CHotButton::kStyle, 0, 5);
             return std::unique_ptr<CWindow>(std::move(button));
         },
         L"Press", ROLE_SYSTEM_PUSHBUTTON},
        {"progress bar",
         [](HWND host) {
             auto bar = std::make_unique<CProgressBar>();
             bar->Create(host, MakeRect(10, 60, 316, 88), nullptr, WS_CHILD | WS_VISIBLE);
             bar->SetName(L"Copying");
             return std::unique_ptr<CWindow>(std::move(bar));
         },
         L"Copying", ROLE_SYSTEM_PROGRESSBAR},
    };
    const EndCase ends[] = {{"the window destroyed", false}, {"the control deleted", true}};
    for (const ControlCase& control : controls) {
        for (const EndCase& end : ends) {
            SCOPED_TRACE(std::string(control.what) + ", " + end.what);
            CHostWindow host;
            std::unique_ptr<CWindow> window = control.make(host.Handle());
            ASSERT_TRUE(window->Handle());
            CComReference<IAccessible> object;
            ASSERT_EQ(AccessibleObjectFromWindow(window->Handle(), static_cast<DWORD>(OBJID_CLIENT),
                                                 IID_PPV_ARGS(object.Receive())),
                      S_OK);
            std::wstring name;
            EXPECT_EQ(NameOf(*object.Get(), name), S_OK);
            EXPECT_EQ(name, control.name);
            VARIANT role{};
            EXPECT_EQ(object->get_accRole(Self(), &role), S_OK);
            EXPECT_EQ(role.lVal, control.role);

            if (end.objectFirst)
                window.reset();
            else
                DestroyWindow(window->Handle());

            EXPECT_EQ(NameOf(*object.Get(), name), CO_E_OBJNOTCONNECTED);
            VARIANT state{};
            EXPECT_EQ(object->get_accState(Self(), &state), CO_E_OBJNOTCONNECTED);
            long left = 0, top = 0, width = 0, height = 0;
            EXPECT_EQ(object->accLocation(&left, &top, &width, &height, Self()), CO_E_OBJNOTCONNECTED);
            IDispatch* parent = nullptr;
            EXPECT_EQ(object->get_accParent(&parent), CO_E_OBJNOTCONNECTED);
            long count = 0;
            EXPECT_EQ(object->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
            // The last reference goes: nothing of the control is touched.
            object.Reset();
        }
    }
}
