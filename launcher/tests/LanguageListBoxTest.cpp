// The list box on its own, inside the test, for what the launcher's view never does with it:
// pictures that cannot be added, and items left without pictures.
#include <gtest/gtest.h>

#include <windows.h>

#include "launcher/ui/LanguageListBox.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/Wait.h"
#include "window/DeviceContext.h"
#include "window/GdiObject.h"
#include "window/Selection.h"

namespace {

// A top-level window; like every window of ours, it reflects its children's notifications.
class HostWindow : public CWindow {};

CBitmap SolidBitmap(COLORREF colour)
{
    const CClientDC screen(nullptr);
    CBitmap bitmap(CreateCompatibleBitmap(screen.Get(), 200, 20));
    const CMemoryDC dc(screen.Get());
    const CSelection selection(dc.Get(), bitmap.Get());
    const RECT all = {0, 0, 200, 20};
    const CGdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    FillRect(dc.Get(), &all, brush.Get());
    return bitmap;
}

class LanguageListBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Create(nullptr, {100, 100, 400, 300}, L"host", WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_list.Create(m_host.Handle(), {0, 0, 201, 129}, L"",
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_DISABLENOSCROLL
                                      | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NOTIFY,
                                  0, 1000));
        for (int item = 0; item < 3; ++item)
            ASSERT_EQ(SendMessageW(m_list.Handle(), LB_ADDSTRING, 0, 0), item);
    }

    // Waits until the rows show these colours, from the top.
    bool Shows(std::initializer_list<COLORREF> rows)
    {
        InvalidateRect(m_list.Handle(), nullptr, TRUE);
        return leaftest::WaitUntil(
            [&] {
                const leaftest::CImage list = leaftest::CaptureClient(m_list.Handle());
                int row = 0;
                for (COLORREF colour : rows) {
                    if (list.Pixel(100, row++ * 20 + 10) != colour)
                        return false;
                }
                return true;
            },
            5000);
    }

    HostWindow m_host;
    CLanguageListBox m_list;
};

const COLORREF kFirst = RGB(200, 40, 40);
const COLORREF kFirstSelected = RGB(240, 150, 150);
const COLORREF kSecond = RGB(40, 160, 60);
const COLORREF kThird = RGB(40, 60, 200);
const COLORREF kThirdSelected = RGB(150, 170, 250);

TEST_F(LanguageListBoxTest, ItemsAreOneLabelHigh)
{
    EXPECT_EQ(SendMessageW(m_list.Handle(), LB_GETITEMHEIGHT, 0, 0), 20);
}

TEST_F(LanguageListBoxTest, ItemWithoutPicturesShowsTheFirstImageAndAddingReplacesThePair)
{
    const CBitmap first = SolidBitmap(kFirst);
    const CBitmap firstSelected = SolidBitmap(kFirstSelected);
    const CBitmap second = SolidBitmap(kSecond);
    const CBitmap third = SolidBitmap(kThird);
    const CBitmap thirdSelected = SolidBitmap(kThirdSelected);

    EXPECT_EQ(m_list.AddImages(0, first.Get(), firstSelected.Get()), 0);
    EXPECT_EQ(m_list.AddImages(1, nullptr, firstSelected.Get()), -1);
    // The label picture stays in the image list without an item pointing to it.
    EXPECT_EQ(m_list.AddImages(2, second.Get(), nullptr), -1);
    EXPECT_TRUE(Shows({kFirst, kFirst, kFirst}));

    // Selected, an item without a pair shows image 0 as well.
    SendMessageW(m_list.Handle(), LB_SETCURSEL, 1, 0);
    EXPECT_TRUE(Shows({kFirst, kFirst, kFirst}));

    EXPECT_EQ(m_list.AddImages(2, third.Get(), thirdSelected.Get()), 0);
    EXPECT_TRUE(Shows({kFirst, kFirst, kThird}));
    SendMessageW(m_list.Handle(), LB_SETCURSEL, 2, 0);
    EXPECT_TRUE(Shows({kFirst, kFirst, kThirdSelected}));
    SendMessageW(m_list.Handle(), LB_SETCURSEL, 0, 0);
    EXPECT_TRUE(Shows({kFirstSelected, kFirst, kThird}));
}

}
