#pragma once

#include <string>

#include "common/ProgramStart.h"

// Everything between start-up and the end of the message loop: parses the command line, shows the
// main window and runs the loop. Returns the process exit code; 0 at once without a mode.
// `start` holds the single-instance name; a removal handed over lets go of it while it waits.
int RunInstaller(const std::wstring& commandLine, int showCommand, CProgramStart& start);
