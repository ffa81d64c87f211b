#pragma once

#include <map>
#include <string>

// Everything below a folder: relative path -> the file's content, or "<folder>" for a folder.
// Two snapshots compare equal when nothing below the folder was added, removed or changed.
using TreeSnapshot = std::map<std::wstring, std::string>;

TreeSnapshot SnapshotTree(const std::wstring& root);

// The snapshot without `relative` and everything below it.
TreeSnapshot Without(TreeSnapshot snapshot, const std::wstring& relative);
