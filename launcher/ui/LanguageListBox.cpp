#include "launcher/ui/LanguageListBox.h"

#include "window/DeviceContext.h"
#include "window/GdiObject.h"
#include "window/Selection.h"

int CLanguageListBox::AddImages(int index, HBITMAP label, HBITMAP selectedLabel)
{
    const int labelImage = AddFitted(label);
    if (labelImage < 0)
        return -1;
    const int selectedImage = AddFitted(selectedLabel);
    if (selectedImage < 0)
        return -1;
    m_pictures[index] = {labelImage, selectedImage};
    return 0;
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
        m_images.Reset(ImageList_Create(kLabelWidth, kLabelHeight, ILC_COLOR24, 0, 8));
        return false;
    }
    if (HandleOwnerDraw(message, lParam, result))
        return true;
    return CWindow::OnMessage(message, wParam, lParam, result);
}

void CLanguageListBox::MeasureItem(MEASUREITEMSTRUCT& item)
{
    item.itemHeight = kLabelHeight;
    item.itemWidth = kLabelWidth;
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
    if (!m_images.Get() || !picture || !GetObjectW(picture, sizeof(size), &size))
        return -1;

    const CClientDC screen(nullptr);
    CBitmap cell(CreateCompatibleBitmap(screen.Get(), kLabelWidth, kLabelHeight));
    if (!cell)
        return -1;
    {
        const CMemoryDC target(screen.Get());
        const CMemoryDC source(screen.Get());
        const CSelection targetSelection(target.Get(), cell.Get());
        const CSelection sourceSelection(source.Get(), picture);
        const RECT whole = {0, 0, kLabelWidth, kLabelHeight};
        FillRect(target.Get(), &whole, GetSysColorBrush(COLOR_WINDOW));
        BitBlt(target.Get(), 0, 0, size.bmWidth, size.bmHeight, source.Get(), 0, 0, SRCCOPY);
    }
    // The image list copies the cell, which must be out of every DC by now.
    return ImageList_Add(m_images.Get(), cell.Get(), nullptr);
}

std::pair<int, int> CLanguageListBox::PicturesOf(int index) const
{
    const auto found = m_pictures.find(index);
    return found == m_pictures.end() ? std::pair<int, int>(0, 0) : found->second;
}
