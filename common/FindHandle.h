#pragma once

#include "common/UniqueHandle.h"

#include <windows.h>

// A directory listing from FindFirstFileW, which fails with INVALID_HANDLE_VALUE; closed with
// FindClose.
struct CFindHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Handle handle) { return handle != INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) { FindClose(handle); }
};

using CFindHandle = CUniqueHandle<CFindHandleTraits>;
