/*
 * Compares by explicit lengths, so an embedded NUL counts as a character instead of ending the
 * text.
 */
#include "common/SameTextIgnoringCase.h"

#include <windows.h>

bool SameTextIgnoringCase(const std::wstring& first, const std::wstring& second)
{
    return CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                                static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}
