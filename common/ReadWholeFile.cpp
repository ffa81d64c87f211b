/*
 * Reads in 64 KB steps until a read succeeds with no bytes, so the size need not be known
 * beforehand.
 */
#include "common/ReadWholeFile.h"

#include "common/KernelHandle.h"

bool ReadWholeFile(HANDLE file, std::string& bytes)
{
    const DWORD kChunk = 64 * 1024;
    bytes.clear();
    for (;;) {
        const size_t start = bytes.size();
        bytes.resize(start + kChunk);
        DWORD read = 0;
        const bool done = ReadFile(file, &bytes[start], kChunk, &read, nullptr) != FALSE;
        // Drops the unfilled part of the chunk before either return: 100 KB may arrive as 64, 36
        // and then 0.
        bytes.resize(start + read);
        if (!done)
            return false;
        if (read == 0)
            return true;
    }
}

bool ReadWholeFile(const std::wstring& path, DWORD share, std::string& bytes)
{
    bytes.clear();
    const CKernelHandle file(
        CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsValid() && ReadWholeFile(file.Get(), bytes);
}
