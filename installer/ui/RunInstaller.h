#pragma once

#include <string>

// Everything between start-up and the end of the message loop: parses the command line, shows the
// main window and runs the loop. Returns the process exit code; 0 at once without a mode.
int RunInstaller(const std::wstring& commandLine, int showCommand);
