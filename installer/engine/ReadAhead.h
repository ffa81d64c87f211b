#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "installer/engine/FileList.h"
#include "installer/engine/WorkAhead.h"

// A source file as it was read from the medium: what its copy is written from.
struct SourceContent {
    std::vector<char> Bytes;
    FILETIME LastWrite = {};
};

// Reads the files of a listing from the medium ahead of the copy, so that opening and reading each
// source overlaps writing the copy before it. It makes nothing: every folder and file is still made
// in its turn.
class CReadAhead {
public:
    // How far the reader may go ahead of the copy, in entries and in bytes held.
    static constexpr size_t kEntriesAhead = 8;
    static constexpr size_t kBytesAhead = 1u << 20;
    // A larger file is left to the copy, which streams it instead of holding it whole.
    static constexpr uint64_t kLargestHeld = 1u << 20;

    // `list` must stay in place, its paths unchanged, at and after the entry the copy is at.
    CReadAhead(const std::wstring& sourceRoot, const FileList& list);

    // The content of entry `index`, or null for one the reader did not read: a folder, a file too
    // large to hold, a file that could not be read then. Waits until the reader is past `index`;
    // the indices asked for rise, and each is let go with Done before the next.
    const SourceContent* Content(size_t index);
    void Done(size_t index) { m_reads.Done(index); }

private:
    struct HeldContent {
        bool Held = false;
        SourceContent Content;
    };

    CWorkAhead<HeldContent> m_reads;
};
