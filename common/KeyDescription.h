#pragma once

// One key of a settings file, as the reference of keys (leafcheck --reference) describes it.
struct KeyDescription {
    const wchar_t* Name;
    const wchar_t* Type;
    const wchar_t* Default;  // "required" when the program refuses the file without it
    const wchar_t* Meaning;  // with the unit and what a path is relative to
};
