#pragma once

#include <string>

// What the headers of a program file on the medium tell: whether it is a whole program for 64-bit
// x64 Windows, the only kind this system builds, and else what is wrong, in words.
struct ProgramFileCheck {
    std::wstring Problem;       // empty for a whole 64-bit x64 program; else follows the file's name
    bool OtherPlatform = false; // a program for another processor or for 32-bit Windows
};

// Reads the DOS header, the PE header, the optional header and the section table of the file at
// `path`, and checks that the file holds the headers, every section's raw data and its signature.
ProgramFileCheck CheckProgramFile(const std::wstring& path);
