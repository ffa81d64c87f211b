#pragma once

#include <string>

// The installer's file cannot be deleted while it runs, so a removal started from the copy beside
// the record runs on from a copy in a fresh folder below the user's temporary folder. Those folders
// are named so that any later start of the installer knows them and deletes what is left of them.

// A new, empty folder for such a copy; empty text when none could be made.
std::wstring MakeTemporaryCopyFolder();

// True when `programPath` lies in such a folder.
bool IsTemporaryCopy(const std::wstring& programPath);

// Deletes the files and folders of earlier copies, all but the one that holds `programPath`. What
// cannot be deleted now (a copy still running) stays for a later start.
void RemoveEarlierTemporaryCopies(const std::wstring& programPath);

// Has the system's command processor delete the copy's folder `folder` (one MakeTemporaryCopyFolder
// made) once the programs in it have ended: it tries again and again for a few seconds, as a
// running program's file cannot be deleted. Nothing happens for any other folder. What it cannot
// delete goes at a later start.
void RemoveFolderOnceEnded(const std::wstring& folder);

// Asks the system to delete the copy that holds `programPath`, its files and its folder, when the
// system next starts, where it allows that (an administrator's run); nothing happens otherwise.
void DeleteAtNextSystemStart(const std::wstring& programPath);
