/*
 * Paints every item from a shared image list and answers assistive technology from the system list
 * box itself. A picture given to AddImages is fitted into a cell of m_images, the cell numbers go
 * into m_pictures under the item's index, and an unscaled copy goes into m_given. SetScale builds
 * the image list and m_pictures anew from those copies. The image list has to exist before
 * pictures are added, and WM_CREATE sees to that. The accessibility methods keep no state: they
 * query the window on each call and take child ids one higher than item indices.
 */
#include "launcher/ui/LanguageListBox.h"

#include "launcher/contract/LauncherGeometry.h"
#include "window/DeviceContext.h"
#include "window/FitPicture.h"
#include "window/GdiObject.h"
#include "window/Selection.h"
#include "window/WindowText.h"

namespace {

using LauncherGeometry::kLabelSize;

}  // namespace

int CLanguageListBox::AddImages(int index, HBITMAP label, HBITMAP selectedLabel)
{
    // Cells are numbered as they are added: in a fresh list the first item gets 0 and 1, the
    // second 2 and 3. The maps are written only once both pictures have a cell, so a failure
    // leaves them as they were.
    const int labelImage = AddFitted(label);
    if (labelImage < 0)
        return -1;
    const int selectedImage = AddFitted(selectedLabel);
    if (selectedImage < 0)
        return -1;
    m_pictures[index] = {labelImage, selectedImage};
    // CopyImage with zero sizes keeps the bitmap's own size. The caller may delete its bitmaps
    // after the call, as AddLanguages does.
    const auto copy = [](HBITMAP picture) {
        return CBitmap(static_cast<HBITMAP>(CopyImage(picture, IMAGE_BITMAP, 0, 0, 0)));
    };
    m_given[index] = {copy(label), copy(selectedLabel)};
    return 0;
}

void CLanguageListBox::SetScale(const CDisplayScale& scale)
{
    // Comes first: CreateImages and AddFitted both read m_scale.
    m_scale = scale;
    CreateImages();
    // The old numbers refer to cells of the image list just replaced.
    m_pictures.clear();
    for (const auto& given : m_given) {
        const int labelImage = AddFitted(given.second.first.Get());
        const int selectedImage = AddFitted(given.second.second.Get());
        if (labelImage >= 0 && selectedImage >= 0)
            m_pictures[given.first] = {labelImage, selectedImage};
    }
    // A list box with items of fixed height asks for that height only when it is created, so a
    // later change must be sent to it.
    SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, m_scale(kLabelSize.cy));
    InvalidateRect(Handle(), nullptr, TRUE);
}

void CLanguageListBox::CreateImages()
{
    // Starts empty and grows by 8 cells, enough for four items, at a time. There is no mask, hence
    // the null mask in ImageList_Add.
    m_images.Reset(ImageList_Create(m_scale(kLabelSize.cx), m_scale(kLabelSize.cy), ILC_COLOR24, 0, 8));
}

CWindowClass& CLanguageListBox::WindowClass()
{
    static CWindowClass windowClass = CWindowClass::Superclass(L"LISTBOX", L"");
    return windowClass;
}

bool CLanguageListBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_CREATE) {
        // The system list box still needs the message for its own set-up, which asks for the
        // item height.
        CreateImages();
        return false;
    }
    if (HandleOwnerDraw(message, lParam, result) || HandleAccessibility(Handle(), message, wParam, lParam, result))
        return true;
    return CWindow::OnMessage(message, wParam, lParam, result);
}

void CLanguageListBox::MeasureItem(MEASUREITEMSTRUCT& item)
{
    item.itemHeight = m_scale(kLabelSize.cy);
    item.itemWidth = m_scale(kLabelSize.cx);
}

void CLanguageListBox::DrawItem(const DRAWITEMSTRUCT& item)
{
    // Every request draws the whole item: the opaque picture also wipes out an earlier focus
    // rectangle, so the inverting outline never cancels itself.
    const std::pair<int, int> pictures = PicturesOf(static_cast<int>(item.itemID));
    const int image = (item.itemState & ODS_SELECTED) ? pictures.second : pictures.first;
    ImageList_Draw(m_images.Get(), image, item.hDC, item.rcItem.left, item.rcItem.top, ILD_NORMAL);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &item.rcItem);
}

int CLanguageListBox::AddFitted(HBITMAP picture)
{
    BITMAP size = {};
    // GetObjectW also yields 0 for a handle that is no bitmap.
    if (!m_images.Get() || !picture || !GetObjectW(picture, sizeof(size), &size))
        return -1;

    const CClientDC screen(nullptr);
    const RECT whole = {0, 0, m_scale(kLabelSize.cx), m_scale(kLabelSize.cy)};
    // Made for the screen DC, since a new memory DC holds a monochrome bitmap and would give a
    // monochrome cell.
    CBitmap cell(CreateCompatibleBitmap(screen.Get(), whole.right, whole.bottom));
    if (!cell)
        return -1;
    {
        const CMemoryDC target(screen.Get());
        const CMemoryDC source(screen.Get());
        const CSelection targetSelection(target.Get(), cell.Get());
        const CSelection sourceSelection(source.Get(), picture);
        FillRect(target.Get(), &whole, GetSysColorBrush(COLOR_WINDOW));
        // The target takes the picture's own scaled size, not the cell's, so the picture is never
        // stretched to fill the cell.
        DrawPicture(target.Get(), RECT{0, 0, m_scale(size.bmWidth), m_scale(size.bmHeight)}, source.Get(),
                    RECT{0, 0, size.bmWidth, size.bmHeight});
    }
    // The image list copies the cell, which must be out of every DC by now.
    return ImageList_Add(m_images.Get(), cell.Get(), nullptr);
}

std::pair<int, int> CLanguageListBox::PicturesOf(int index) const
{
    // An empty list box asks for item -1 when it is focused, which ends here without an entry.
    const auto found = m_pictures.find(index);
    return found == m_pictures.end() ? std::pair<int, int>(0, 0) : found->second;
}

std::wstring CLanguageListBox::AccessibleName(long child) const
{
    if (child == CHILDID_SELF)
        return WindowText(Handle());
    // Child ids start at 1 and item indices at 0: child 2 is item 1.
    const LRESULT length = SendMessageW(Handle(), LB_GETTEXTLEN, child - 1, 0);
    if (length == LB_ERR)
        return std::wstring();
    // One character more for the terminating null that LB_GETTEXT writes; the resize afterwards
    // drops it.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(Handle(), LB_GETTEXT, child - 1, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(copied == LB_ERR ? 0 : static_cast<size_t>(copied));
    return text;
}

long CLanguageListBox::AccessibleRole(long child) const
{
    return child == CHILDID_SELF ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
}

long CLanguageListBox::AccessibleState(long child) const
{
    if (child == CHILDID_SELF)
        return STATE_SYSTEM_FOCUSABLE;
    const LRESULT index = child - 1;
    long state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (SendMessageW(Handle(), LB_GETCURSEL, 0, 0) == index)
        state |= STATE_SYSTEM_SELECTED;
    // GetFocus knows only the calling thread's focus, so this has to run on the list's own thread.
    if (GetFocus() == Handle() && SendMessageW(Handle(), LB_GETCARETINDEX, 0, 0) == index)
        state |= STATE_SYSTEM_FOCUSED;
    // An item scrolled out of the list is there but cannot be seen.
    RECT client{};
    RECT item = AccessibleItemRect(child);
    GetClientRect(Handle(), &client);
    // Both rectangles are in client coordinates. In a client area 100 high, an item from 120 to
    // 140 has no overlap and counts as off screen.
    if (!IntersectRect(&item, &item, &client))
        state |= STATE_SYSTEM_OFFSCREEN;
    return state;
}

long CLanguageListBox::AccessibleItemCount() const
{
    const LRESULT count = SendMessageW(Handle(), LB_GETCOUNT, 0, 0);
    return count == LB_ERR ? 0 : static_cast<long>(count);
}

RECT CLanguageListBox::AccessibleItemRect(long child) const
{
    RECT rect{};
    SendMessageW(Handle(), LB_GETITEMRECT, child - 1, reinterpret_cast<LPARAM>(&rect));
    return rect;
}
