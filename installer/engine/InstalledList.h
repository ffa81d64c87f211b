#pragma once

#include <string>
#include <vector>

// What installations put on the PC, kept beside the record: a removal deletes these and nothing
// else, so that files a user added, and whatever a link or an edited record points at, stay.

enum class InstalledKind {
    Folder,             // a folder an installation created below its manual folder
    File,               // a file it copied there
    DesktopShortcut,    // a shortcut file, by its name below the desktop folder
    StartMenuShortcut,  // the same below the Start menu's programs folder
};

struct InstalledEntry {
    InstalledKind Kind = InstalledKind::File;
    std::wstring Path;  // plain names relative to the manual folder or the shortcut's special folder

    bool operator==(const InstalledEntry& other) const;
};

// The folders and files installed into one manual folder. A reinstall with another InstallDirectory
// adds a second.
struct InstalledManual {
    std::wstring InstallDirectory;  // as the settings gave it, below the recorded destination
    std::vector<InstalledEntry> Entries;
};

struct InstalledList {
    std::vector<InstalledManual> Manuals;
    std::vector<InstalledEntry> Shortcuts;
    // The files of the installer's copy in the Uninstall folder beside the record, by name.
    std::vector<std::wstring> UninstallCopy;
};

enum class InstalledListRead {
    Read,
    Absent,   // no list: the installation was made before lists were kept
    Invalid,  // not a list this installer writes: an unknown line, or a path that would leave its
              // folder
};

// The file is UTF-16 LE with its byte-order mark, one line an entry: a word, a tab, a path. A
// "ManualFolder" line starts the "Folder" and "File" lines of that manual folder; "DesktopShortcut"
// and "StartMenuShortcut" lines, and "UninstallCopy" lines with a plain file name, may stand anywhere.
// `badLine`, when given, receives the number of the first line that is not valid (1 for the first
// line after the mark), or 0 when the file as a whole could not be read or has no mark.
InstalledListRead ReadInstalledList(const std::wstring& file, InstalledList& list, size_t* badLine = nullptr);

// Writes the list beside `file` and then puts it in its place, so that a crash leaves the old list
// or the whole new one, never half of it.
bool WriteInstalledList(const std::wstring& file, const InstalledList& list);
