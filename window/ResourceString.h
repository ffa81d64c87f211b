#pragma once

#include <windows.h>

#include <string>

// String `id` of the program's string table; empty when there is none.
std::wstring LoadResourceString(UINT id);
