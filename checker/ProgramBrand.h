#pragma once

#include <string>

// The publisher's names that a program on an assembled medium carries in its version resource,
// which Explorer shows among the file's properties and the system's dialogs show for the program.
struct ProgramBrand {
    std::wstring CompanyName;
    std::wstring ProductName;
    std::wstring FileDescription;
};

// Writes `brand` into the version resource of the program file at `path` (UpdateResourceW), in
// place of the strings of those names; every other field, the version numbers among them, stays.
// Takes off the file's signature first: changed, the program would no longer match it. False with
// the reason in `problem` when the file cannot be read or changed.
bool BrandProgram(const std::wstring& path, const ProgramBrand& brand, std::wstring& problem);
