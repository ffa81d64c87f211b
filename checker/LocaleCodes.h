#pragma once

#include <map>
#include <string>
#include <vector>

// The three-letter language codes the system's locales report (the _XXX of a twin file), each with
// the names of the locales that report it, sorted.
std::map<std::wstring, std::vector<std::wstring>> LocaleCodes();
