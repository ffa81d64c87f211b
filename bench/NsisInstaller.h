#pragma once

#include <string>

#include "bench/BenchMedium.h"

// A peer made with another tool: an NSIS installer of the medium's manual, built with makensis on
// the Unix side, that installs silently into the same manual folder as Leafset.exe. NSIS writes
// every file from one archive; Stored keeps them as they are, Zlib compresses them.
enum class NsisCompression { Stored, Zlib };

// The installer's Windows path, built unless one made from the same script for the same manual is
// there; empty text when makensis is missing or fails.
std::wstring PrepareNsisInstaller(const CBenchMedium& medium, NsisCompression compression);
