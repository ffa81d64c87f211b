/*
 * Tests the drawing helpers by rendering into memory bitmaps and reading pixels or DC state back,
 * so the results do not depend on what is visible on the screen. CMemoryCanvas supplies a white
 * bitmap selected into a memory DC; a double-buffered window, an offscreen buffer and the scoped
 * selections then work on it. Blocks in braces mark where a helper's destructor must have undone
 * its work before the next check.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "window/DeviceContext.h"
#include "window/DoubleBufferWindow.h"
#include "window/GdiObject.h"
#include "window/OffscreenBuffer.h"
#include "window/PointFont.h"
#include "window/Selection.h"
#include "window/tests/TestWindows.h"

// Copies must not compile, moves must: nothing is released twice.
static_assert(!std::is_copy_constructible_v<CFont> && !std::is_copy_assignable_v<CFont>);
static_assert(std::is_nothrow_move_constructible_v<CBitmap> && std::is_nothrow_move_assignable_v<CBitmap>);
static_assert(!std::is_copy_constructible_v<CClientDC> && std::is_move_constructible_v<CClientDC>);
static_assert(!std::is_copy_constructible_v<CPaintDC> && std::is_move_constructible_v<CPaintDC>);
static_assert(!std::is_copy_constructible_v<CMemoryDC> && std::is_move_constructible_v<CMemoryDC>);
static_assert(!std::is_copy_constructible_v<CSavedDCState> && std::is_move_constructible_v<CSavedDCState>);
static_assert(!std::is_copy_constructible_v<CSelection> && std::is_move_constructible_v<CSelection>);
static_assert(!std::is_copy_constructible_v<COffscreenBuffer> && std::is_move_constructible_v<COffscreenBuffer>);

namespace {

// Paints its area red with a blue square at (10, 10)-(20, 20) and counts its paints.
class CSquareWindow : public CDoubleBufferWindow {
public:
    int paints = 0;

protected:
    CWindowClass& WindowClass() override
    {
        // No background brush: Paint covers the area itself, so the class has nothing to erase
        // with.
        static CWindowClass windowClass = CWindowClass::Own(L"", 0, nullptr, IDC_ARROW);
        return windowClass;
    }

    void Paint(HDC dc, const RECT& area) override
    {
        ++paints;
        const CGdiObject<HBRUSH> red(CreateSolidBrush(RGB(255, 0, 0)));
        const CGdiObject<HBRUSH> blue(CreateSolidBrush(RGB(0, 0, 255)));
        FillRect(dc, &area, red.Get());
        const RECT square{10, 10, 20, 20};
        // FillRect leaves out the right and bottom edges, so the blue pixels run from 10 to 19.
        FillRect(dc, &square, blue.Get());
    }
};

// A white drawing surface of the given size. Members are built in the order of their declaration
// and destroyed in reverse: the selection is undone first, so the bitmap is out of the DC when it
// is deleted, and the DCs go last. Reordering the members breaks this.
struct CMemoryCanvas {
    // The bitmap is made compatible with the screen and not with the memory DC, which starts with
    // a monochrome bitmap and would yield a monochrome one.
    explicit CMemoryCanvas(int width, int height)
        : screen(nullptr), dc(screen.Get()), bitmap(CreateCompatibleBitmap(screen.Get(), width, height)),
          selection(dc.Get(), bitmap.Get())
    {
        const RECT all{0, 0, width, height};
        FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    CClientDC screen;
    CMemoryDC dc;
    CBitmap bitmap;
    CSelection selection;
};

} // namespace

TEST(Painting, PrintClientDrawsWhatPaintDrawsThroughTheBuffer)
{
    CSquareWindow window;
    ASSERT_TRUE(window.Create(nullptr, MakeRect(0, 0, 40, 30), L"", WS_POPUP));
    CMemoryCanvas canvas(40, 30);
    // The window is not shown, so no WM_PAINT interferes, and exactly one paint is expected from
    // this request.
    SendMessageW(window.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc.Get()), PRF_CLIENT);
    EXPECT_EQ(window.paints, 1);
    EXPECT_EQ(GetPixel(canvas.dc.Get(), 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc.Get(), 15, 15), RGB(0, 0, 255));
    // The last pixel of the 40 by 30 area, which shows that the buffer covers it to the edge.
    EXPECT_EQ(GetPixel(canvas.dc.Get(), 39, 29), RGB(255, 0, 0));

    // The background is never erased.
    EXPECT_EQ(SendMessageW(window.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc.Get()), 0), 1);
    // Had the erase request painted anything, the square from the first drawing would be gone.
    EXPECT_EQ(GetPixel(canvas.dc.Get(), 15, 15), RGB(0, 0, 255));
}

TEST(Painting, OffscreenBufferUsesTheTargetsCoordinates)
{
    CMemoryCanvas canvas(50, 50);
    // An area away from the origin, because at (0, 0) a buffer that ignored the offset would pass
    // too.
    const RECT area{20, 20, 40, 40};
    {
        const COffscreenBuffer buffer(canvas.dc.Get(), area);
        ASSERT_TRUE(buffer.IsValid());
        const CGdiObject<HBRUSH> green(CreateSolidBrush(RGB(0, 255, 0)));
        const RECT inside{25, 25, 30, 30};
        // Drawn at the target's own coordinates: (25, 25) in the buffer has to end at (25, 25) in
        // the target, not at (5, 5).
        FillRect(buffer.Get(), &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        FillRect(buffer.Get(), &inside, green.Get());
        EXPECT_EQ(GetPixel(canvas.dc.Get(), 26, 26), RGB(255, 255, 255));  // nothing shown yet
        // Copying is an explicit step; the check before it still finds the white canvas.
        buffer.CopyToTarget();
    }
    EXPECT_EQ(GetPixel(canvas.dc.Get(), 26, 26), RGB(0, 255, 0));
    // The area's first and last pixels, 20 and 39; the neighbours at 19 and 40 must stay white.
    EXPECT_EQ(GetPixel(canvas.dc.Get(), 20, 20), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc.Get(), 39, 39), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc.Get(), 19, 19), RGB(255, 255, 255));  // outside the area
    EXPECT_EQ(GetPixel(canvas.dc.Get(), 40, 40), RGB(255, 255, 255));
}

TEST(Painting, SelectionAndSavedStateAreUndone)
{
    CMemoryCanvas canvas(10, 10);
    const HDC dc = canvas.dc.Get();
    const HGDIOBJ before = GetCurrentObject(dc, OBJ_PEN);
    {
        // The pen is declared before the selection and so destroyed after it: GDI does not delete
        // a pen that is still selected into a DC.
        const CPen pen(CreatePen(PS_DOT, 1, RGB(127, 127, 127)));
        const CSelection selection(dc, pen.Get());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen.Get());
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), before);

    SetTextColor(dc, RGB(1, 2, 3));
    {
        // Leaving the block must restore the colour set before it, although the DC itself lives
        // on.
        const CSavedDCState saved(dc);
        SetTextColor(dc, RGB(9, 9, 9));
    }
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
}

TEST(Painting, PointFontsFollowTheScreenResolution)
{
    const CClientDC screen(nullptr);
    const int dpi = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    const struct {
        int tenths;
        LONG weight;
    } cases[] = {{120, 0}, {160, FW_BOLD}, {90, 0}};
    for (const auto& test : cases) {
        const CFont font = CreatePointFont(test.tenths, test.weight);
        ASSERT_TRUE(font);
        LOGFONTW info{};
        GetObjectW(font.Get(), sizeof(info), &info);
        // The size is in tenths of a point and an inch has 72 points, hence 720. At 96 dots per
        // inch 120 gives -16, 160 gives -21 (21.33 rounded) and 90 gives -12. The minus sign asks
        // for the height of the characters, not of the cell.
        EXPECT_EQ(info.lfHeight, -MulDiv(dpi, test.tenths, 720)) << test.tenths;
        EXPECT_EQ(info.lfWeight, test.weight);
        EXPECT_EQ(info.lfCharSet, DEFAULT_CHARSET);
        EXPECT_STREQ(info.lfFaceName, L"MS Shell Dlg");
    }
}
