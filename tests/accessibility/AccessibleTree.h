#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What assistive technology in this process reads of another program's windows through the
// accessibility interface (MSAA), as a screen reader walks them.

// One accessible object, or one item of an object.
struct AccessibleNode {
    HWND window = nullptr;  // whose client area the object stands for, or holds the item
    long child = 0;         // CHILDID_SELF for the object, the item's number for an item
    std::wstring name;
    long role = 0;
    long state = 0;
    std::wstring value;
    // Why a call that every object answers failed; empty when none did.
    std::wstring problem;
};

// The objects below the client area of top-level `window` that can be seen, in the order of the
// tree (a window's object, its items, then the windows inside it), without the client area's own.
// Each child window is found as the accessibility interface lists it and read through its client
// object, as that is the object that its program answers for. A hidden object is left out with
// everything in it. Empty, with `problem` said, when the tree cannot be reached at all.
std::vector<AccessibleNode> ReadAccessibleTree(HWND window, std::wstring& problem);

// One node in words, for a failure message: role "name" [states] = "value".
std::string Describe(const AccessibleNode& node);
// A text as UTF-8 with its line breaks written out.
std::string Printable(const std::wstring& text);
// Names of STATE_SYSTEM_ flags, as "focused default".
std::string StateNames(long state);
std::string RoleName(long role);
