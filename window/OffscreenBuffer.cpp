/*
 * Draws into a memory bitmap that is later copied to the target; holding the selection is what
 * marks the buffer as valid.
 */
#include "window/OffscreenBuffer.h"

COffscreenBuffer::COffscreenBuffer(HDC target, const RECT& area)
    : m_target(target), m_area(area), m_dc(target),
      m_bitmap(CreateCompatibleBitmap(target, area.right - area.left, area.bottom - area.top))
{
    if (!m_dc.Get() || !m_bitmap)
        return;
    m_selection.emplace(m_dc.Get(), m_bitmap.Get());
    // For an area starting at (10, 20) the origin moves to (-10, -20), so drawing at (10, 20)
    // lands on the bitmap's pixel (0, 0).
    SetViewportOrgEx(m_dc.Get(), -area.left, -area.top, nullptr);
}

void COffscreenBuffer::CopyToTarget() const
{
    BitBlt(m_target, m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top,
           m_dc.Get(), m_area.left, m_area.top, SRCCOPY);
}
