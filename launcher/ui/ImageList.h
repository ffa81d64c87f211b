#pragma once

#include <windows.h>

#include <commctrl.h>

// Owns a comctl32 image list and destroys it; copies do not compile.
class CImageList {
public:
    CImageList() = default;
    ~CImageList() { Reset(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST Get() const { return m_images; }

    void Reset(HIMAGELIST images = nullptr)
    {
        if (m_images)
            ImageList_Destroy(m_images);
        m_images = images;
    }

private:
    HIMAGELIST m_images = nullptr;
};
