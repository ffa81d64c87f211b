/*
 * Defaults for a control that has neither a value nor items of its own.
 */
#include "window/AccessibleFacts.h"

std::wstring CAccessibleFacts::AccessibleValue(long) const
{
    return std::wstring();
}

long CAccessibleFacts::AccessibleItemCount() const
{
    return 0;
}

RECT CAccessibleFacts::AccessibleItemRect(long) const
{
    return RECT{};
}
