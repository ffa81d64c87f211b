#pragma once

#include <string>

#include "common/KernelHandle.h"

// Deleting one entry of an installation so that neither a link nor a changed file system can turn
// the deletion onto something else: the entry is opened, its real location (FinalPath.h) must be
// exactly below the real location of its folder, and the deletion goes through that open handle.

enum class RemovalOutcome {
    Removed,
    Absent,  // nothing there
    Kept,    // something the installation did not make: another kind, a link, a file elsewhere, a
             // folder that still holds something, a shortcut that is no shell link
    Failed,  // it could not be deleted (held open, read-only, no access); worth asking to retry
};

enum class RemovalKind { Folder, File, ShellLink };

// Deletes `relative` (plain names, IsPlainRelativePath) below `root`, a folder in canonical form
// whose real location is `realRoot`, when it is there as `kind`.
RemovalOutcome RemoveVerified(const std::wstring& root, const std::wstring& realRoot, const std::wstring& relative,
                              RemovalKind kind);

// The same in two steps, so that several entries can be checked before any of them goes: the checks,
// with `entry` left open for the deletion when the result is Removed (nothing is deleted yet; a
// read-only file counts as Failed, as its deletion would), then the deletion through that handle.
RemovalOutcome OpenVerified(const std::wstring& root, const std::wstring& realRoot, const std::wstring& relative,
                            RemovalKind kind, CKernelHandle& entry);
RemovalOutcome RemoveOpened(const CKernelHandle& entry, RemovalKind kind);
