#pragma once

#include <map>
#include <utility>

#include "launcher/ui/ImageList.h"
#include "window/AccessibleControl.h"
#include "window/DisplayScale.h"
#include "window/GdiObject.h"
#include "window/OwnerDraw.h"
#include "window/Window.h"

// The list of manual languages: a superclassed system list box whose items are drawn as label
// pictures, the selected item's picture while it is selected. Its parent reflects the owner-draw
// requests back to it. Assistive technology sees a list named by the window text whose items are
// the items' texts, the languages' names, with their selection and focus.
class CLanguageListBox : public CWindow, public COwnerDraw, public CAccessibleControl {
public:
    // Copies the two pictures for the item at `index` into the image list; the caller keeps the
    // bitmaps. A picture of another size is fitted to the label's cell: cut off on the right and
    // at the bottom, padded with the window colour. At another scale than 96 dots per inch the
    // picture and the cell are scaled (the picture with DrawPicture's filter) before that. 0 on
    // success, -1 when the image list failed.
    int AddImages(int index, HBITMAP label, HBITMAP selectedLabel);
    // Draws the items at `scale` from then on: the cells, the item height and every picture so far.
    void SetScale(const CDisplayScale& scale);

protected:
    CWindowClass& WindowClass() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void MeasureItem(MEASUREITEMSTRUCT& item) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;

    std::wstring AccessibleName(long child) const override;
    long AccessibleRole(long child) const override;
    long AccessibleState(long child) const override;
    long AccessibleItemCount() const override;
    RECT AccessibleItemRect(long child) const override;

private:
    int AddFitted(HBITMAP picture);
    void CreateImages();
    // The item's (label, selected label) image indices; (0, 0) for an item without pictures.
    std::pair<int, int> PicturesOf(int index) const;

    CImageList m_images;
    std::map<int, std::pair<int, int>> m_pictures;
    // Copies of the items' pictures as they were given, for a change of scale.
    std::map<int, std::pair<CBitmap, CBitmap>> m_given;
    CDisplayScale m_scale{96};
};
