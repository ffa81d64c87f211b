#pragma once

#include <string>
#include <vector>

// The names of the DLLs that a 64-bit program file imports at load time (its import directory),
// as the file spells them. Empty when the file cannot be read as such a program.
std::vector<std::string> ImportedDlls(const std::wstring& program);
