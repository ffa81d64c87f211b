#pragma once

#include <string>
#include <vector>

// The names under which the tests plant the marker DLL beside a program, in lower case: every DLL
// and driver of the system folder (any of them the program or the system may load for it by
// name) and the names known from attacks on other programs, which a system may lack.
std::vector<std::wstring> PlantedNames();

// Copies the marker DLL `marker` into `folder` under each of `names`.
bool PlantMarkers(const std::wstring& marker, const std::wstring& folder, const std::vector<std::wstring>& names);

// The names whose copy in `folder` was loaded: it left its marker file.
std::vector<std::wstring> LoadedMarkers(const std::wstring& folder);
