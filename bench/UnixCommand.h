#pragma once

#include <string>
#include <vector>

// Wine's own way out to the Unix side: native programs for the floor of the file system and for
// quick clean-ups between timed runs. Both fail outside Wine.

// The Unix path of a Windows path, or empty text.
std::string UnixPath(const std::wstring& path);

// Runs a Unix program (found on PATH) to its end; true when it exited with 0.
bool RunUnixProgram(const std::vector<std::string>& arguments);
