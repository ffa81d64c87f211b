#pragma once

#include <windows.h>

#include <string>

// The text of a window of this thread (its caption, a control's label).
std::wstring WindowText(HWND window);
