#pragma once

#include <windows.h>

#include <optional>

#include "window/DeviceContext.h"
#include "window/GdiObject.h"
#include "window/Selection.h"

// A bitmap compatible with `target` and as large as `area` (in the target's coordinates), with
// its origin moved so that drawing uses the target's coordinates. CopyToTarget shows it in one
// blit. Move-only.
class COffscreenBuffer {
public:
    COffscreenBuffer(HDC target, const RECT& area);

    // False when the DC or the bitmap could not be made; then draw to the target directly.
    bool IsValid() const { return m_selection.has_value(); }
    HDC Get() const { return m_dc.Get(); }
    void CopyToTarget() const;

private:
    HDC m_target;
    RECT m_area;
    CMemoryDC m_dc;
    CBitmap m_bitmap;
    std::optional<CSelection> m_selection;  // last: the bitmap leaves the DC before it is deleted
};
