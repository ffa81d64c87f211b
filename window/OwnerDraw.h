#pragma once

#include <windows.h>

// Mix-in for an owner-drawn control that draws itself from the requests its parent reflects back
// to it (WM_DRAWITEM + 0x2000 and the other item requests).
class COwnerDraw {
protected:
    ~COwnerDraw() = default;

    virtual void DrawItem(const DRAWITEMSTRUCT& item) = 0;
    // The defaults keep the system's measure, call every item equal and keep nothing per item.
    virtual void MeasureItem(MEASUREITEMSTRUCT& item);
    virtual int CompareItem(const COMPAREITEMSTRUCT& items);
    virtual void DeleteItem(const DELETEITEMSTRUCT& item);

    // Answers a reflected item request; false for every other message.
    bool HandleOwnerDraw(UINT message, LPARAM lParam, LRESULT& result);
};
