#pragma once

#include <windows.h>

#include <string>
#include <vector>

// An all-users record lies below ProgramData, whose inherited access list lets every user create
// files and folders in the folders an administrator makes there. Left so, a standard user could put
// a list, a settings twin or a whole Uninstall folder beside an administrator's record and have the
// administrator's next removal delete what they name. The record folder therefore gets an access
// list of its own, and its contents are trusted only while that list still keeps other users out.

// Gives `folder` an access list that does not inherit: the system and administrators may do
// anything, users may read; its owner becomes the administrators. False when the list could not be
// set.
bool RestrictToAdministrators(const std::wstring& folder);

// True when nobody but the system, the administrators and the user running this program may change
// what is in `folder` or its access list.
bool OnlyAdministratorsMayChange(const std::wstring& folder);

// The rule itself, for a folder's security descriptor: its owner is one of `trusted` (the owner can
// always rewrite the list), it has an access list, and no entry of that list grants a right that
// changes the folder or what it holds (or will hold, through inheritance) to anyone else. Creator
// Owner counts as trusted: it stands for whoever makes a child, who must already have been let in.
bool OnlyTrustedMayChange(PSECURITY_DESCRIPTOR descriptor, const std::vector<PSID>& trusted);
