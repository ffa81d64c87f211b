#pragma once

#include <windows.h>

#include <string>

// Reads `file` from where it stands to its end into `bytes`. False when a read fails; `bytes` then
// holds what came before it.
bool ReadWholeFile(HANDLE file, std::string& bytes);

// Reads the file at `path` whole into `bytes`, opened with `share` for the others that have it open
// (FILE_SHARE_READ: not while another program writes it). False when it cannot be opened or a read
// fails.
bool ReadWholeFile(const std::wstring& path, DWORD share, std::string& bytes);
