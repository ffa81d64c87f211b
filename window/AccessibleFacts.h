#pragma once

#include <windows.h>

#include <string>

// What a control drawn by this program tells assistive technology: about itself (child 0,
// CHILDID_SELF) and, for a control with items, about its items 1 to AccessibleItemCount(). Asked
// on the control's thread, and only while its window exists.
class CAccessibleFacts {
public:
    // Empty for none.
    virtual std::wstring AccessibleName(long child) const = 0;
    virtual long AccessibleRole(long child) const = 0;
    // STATE_SYSTEM_... flags. For the control itself only those beside what its window shows
    // (hidden, disabled, focused), which the accessible object adds; for an item all of them.
    virtual long AccessibleState(long child) const = 0;
    // Empty for none, as most controls have.
    virtual std::wstring AccessibleValue(long child) const;
    virtual long AccessibleItemCount() const;
    // An item's rectangle in the control's client coordinates.
    virtual RECT AccessibleItemRect(long child) const;

protected:
    ~CAccessibleFacts() = default;
};
