#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "common/KernelHandle.h"
#include "installer/engine/FileList.h"

// A source file as it was read from the medium: what its copy is written from.
struct SourceContent {
    std::vector<char> Bytes;
    FILETIME LastWrite = {};
};

// Reads the files of a listing from the medium on a thread of its own, in the listing's order and
// at most a bounded stretch ahead of the copy, so that opening and reading each source overlaps
// writing the copy before it. It makes nothing: every folder and file is still made in its turn.
class CReadAhead {
public:
    // How far the reader may go ahead of the copy, in entries and in bytes held.
    static constexpr size_t kEntriesAhead = 64;
    static constexpr size_t kBytesAhead = 8u << 20;
    // A larger file is left to the copy, which streams it instead of holding it whole.
    static constexpr uint64_t kLargestHeld = 1u << 20;

    // `list` must stay in place, its paths unchanged, at and after the entry the copy is at.
    CReadAhead(const std::wstring& sourceRoot, const FileList& list);
    ~CReadAhead();
    CReadAhead(const CReadAhead&) = delete;
    CReadAhead& operator=(const CReadAhead&) = delete;

    // The content of entry `index`, or null for one the reader did not read: a folder, a file too
    // large to hold, a file that could not be read then. Waits until the reader is past `index`;
    // the indices asked for rise, and each is let go with Done before the next.
    const SourceContent* Content(size_t index);
    void Done(size_t index);

private:
    struct Slot {
        bool Held = false;
        SourceContent Content;
    };

    static unsigned __stdcall ReaderThread(void* self);
    void Read();
    // Called with the lock held; false once the copy is stopping.
    bool WaitForRoom();

    const std::wstring m_sourceRoot;
    const FileList& m_list;
    std::vector<Slot> m_slots;  // entry i in slot i % kEntriesAhead
    // Kernel32's slim lock and condition wait in the process, without a trip to the system.
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_changed = CONDITION_VARIABLE_INIT;
    size_t m_read = 0;  // entries the reader is past
    size_t m_done = 0;  // entries the copy has let go
    size_t m_bytesHeld = 0;
    bool m_stop = false;
    CKernelHandle m_reader;
};
