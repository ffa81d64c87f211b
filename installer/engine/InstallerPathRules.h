#pragma once

#include <cstddef>
#include <string>

// The longest path of a shortcut file and of its target: the shell's links hold MAX_PATH characters
// with the terminating zero. Every other path of an installation may be as long as the long form
// takes (kLongestPath, CanonicalPath.h).
inline constexpr size_t kLongestShortcutPath = 259;

// What the installer accepts as the folder of the manual and as the names of its shortcuts, so that
// neither can make it write or delete outside the folders it owns. Each gives the reason a value is
// refused, in words for a publisher (leafcheck shows them), or empty text when it is accepted.

// InstallDirectory: a relative folder below the destination ('.' and '..' allowed; the removal
// refuses a folder that is the destination, a special folder or a parent of one), or a full path on
// a drive. Not a network, device or \\?\ path, no drive-relative (C:a) or rooted (\a) text, no
// stream, device name or character that a folder name cannot hold.
std::wstring InstallDirectoryProblem(const std::wstring& folder);

// DesktopShortcutName, StartMenuShortcutName: a file name ending in ".lnk", possibly below folder
// levels, that stays below its special folder: no drive, root, "..", stream or device name.
std::wstring ShortcutNameProblem(const std::wstring& name);

// AboutLink, HelpLink: empty, or a web address. The list of installed programs opens it through the
// shell when clicked, so nothing else (a program, a file, another scheme) is taken.
std::wstring WebLinkProblem(const std::wstring& link);

// CompanyName, ProductName, ModelName: each becomes one folder level of the record's place, so each
// is one plain folder name (no separator, "..", stream, device name or character a name cannot
// hold, no dot or blank at the end).
std::wstring RecordNameProblem(const std::wstring& name);
