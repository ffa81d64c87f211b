#pragma once

#include <string>

// The full path of the running program's file; empty text when it cannot be had, and when it is
// longer than MAX_PATH: a cut path names some other file.
std::wstring ProgramPath();
