#pragma once

#include "common/UniqueHandle.h"

#include <windows.h>

// A module loaded with LoadLibraryW or LoadLibraryExW (a program read as data, too), freed with
// FreeLibrary; null when the load failed.
struct CModuleHandleTraits : CNullHandleTraits<HMODULE> {
    static void Close(HMODULE module) { FreeLibrary(module); }
};

using CModuleHandle = CUniqueHandle<CModuleHandleTraits>;
