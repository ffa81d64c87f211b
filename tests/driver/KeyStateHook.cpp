/*
 * Builds the fence event's name from its two numbers, so that equal numbers give the same event.
 */
#include "tests/driver/KeyStateHook.h"

#include <cwchar>

namespace leaftest::keyhook {

void FenceEventName(DWORD processId, DWORD number, wchar_t* name, size_t capacity)
{
    swprintf(name, capacity, L"LeafTest.KeyHook.Fence.%lu.%lu", static_cast<unsigned long>(processId),
             static_cast<unsigned long>(number));
}

}  // namespace leaftest::keyhook
