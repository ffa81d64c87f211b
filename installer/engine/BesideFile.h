#pragma once

#include <string>

#include "common/KernelHandle.h"

// A file is written whole beside its place and then moved over it, so that a crash leaves the old
// file or the whole new one. The file beside is always one this run created: a name that is already
// taken (a leftover, or a link someone put there to have its target overwritten) is left alone and
// another is tried. Returns the open file, with its name in `beside`; an invalid handle when none
// could be made.
CKernelHandle CreateBesideFile(const std::wstring& file, std::wstring& beside);

// Moves `beside` over `file`, replacing the name `file` (never writing into what it names); deletes
// `beside` when that fails.
bool PutInPlace(const std::wstring& beside, const std::wstring& file);
