#pragma once

#include <string>

// The form in which the engine hands a path to the file functions.
//
// A manual below a redirected Documents folder (OneDrive, long user and company names) passes the
// 260 characters of the ordinary form. The engine therefore gives the file functions the long form
// (\\?\C:\... and \\?\UNC\server\share\...), which every Windows version the programs run on takes
// up to 32 767 characters. The manifests declare long-path awareness as well, but the system honours
// that only where its LongPathsEnabled policy is switched on, and it is off by default.
//
// The long form skips the system's own normalisation, so only a path with a canonical form
// (CanonicalPath.h) is turned into it; any other is passed as it is and treated as before. Texts for
// the user and the record keep the ordinary form.
std::wstring LongPath(const std::wstring& path);
