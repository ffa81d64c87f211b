#pragma once

#include "common/UniqueHandle.h"

#include <windows.h>

// A kernel object handle (file, mutex, event, process, thread, job), closed with CloseHandle. Both
// failure values of the platform, null and INVALID_HANDLE_VALUE, count as no handle.
struct CKernelHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) { CloseHandle(handle); }
};

using CKernelHandle = CUniqueHandle<CKernelHandleTraits>;
