#pragma once

#include "common/UniqueHandle.h"

#include <windows.h>

// One GDI object (font, bitmap, pen, brush), deleted with DeleteObject. An object must be
// deselected from every DC before its owner goes.
template <class Object>
struct CGdiObjectTraits : CNullHandleTraits<Object> {
    static void Close(Object object) { DeleteObject(object); }
};

template <class Object>
using CGdiObject = CUniqueHandle<CGdiObjectTraits<Object>>;

using CFont = CGdiObject<HFONT>;
using CBitmap = CGdiObject<HBITMAP>;
using CPen = CGdiObject<HPEN>;
