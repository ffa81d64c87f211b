#pragma once

#include <string>

struct CheckerRun {
    unsigned long ExitCode = 0;
    std::string Output;  // standard output and error, UTF-8
};

// Runs this build's leafcheck.exe with `arguments`, its standard output and error going to a file;
// ends it after a time limit. False when it could not be started or did not end in time.
bool RunChecker(const std::wstring& arguments, CheckerRun& run);
