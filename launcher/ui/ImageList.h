#pragma once

#include "common/UniqueHandle.h"

#include <windows.h>

#include <commctrl.h>

// A comctl32 image list, destroyed with ImageList_Destroy.
struct CImageListTraits : CNullHandleTraits<HIMAGELIST> {
    static void Close(Handle images) { ImageList_Destroy(images); }
};

using CImageList = CUniqueHandle<CImageListTraits>;
