#include "installer/engine/ReadAhead.h"

#include <process.h>

#include "installer/engine/EnginePaths.h"
#include "installer/engine/LongPath.h"

namespace {

// Reads the whole of the file at `path`; false when it cannot be opened or read, or is larger than
// `largest` bytes.
bool ReadWhole(const std::wstring& path, uint64_t largest, SourceContent& content)
{
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER size = {};
    if (!file.IsValid() || !GetFileSizeEx(file.Get(), &size) || static_cast<uint64_t>(size.QuadPart) > largest ||
        !GetFileTime(file.Get(), nullptr, nullptr, &content.LastWrite))
        return false;
    content.Bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    return content.Bytes.empty() ||
           (ReadFile(file.Get(), content.Bytes.data(), static_cast<DWORD>(content.Bytes.size()), &read, nullptr) &&
            read == content.Bytes.size());
}

}  // namespace

CReadAhead::CReadAhead(const std::wstring& sourceRoot, const FileList& list)
    : m_sourceRoot(sourceRoot), m_list(list), m_slots(kEntriesAhead)
{
    // Without a thread of its own the copy reads every file itself.
    m_reader.Reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &ReaderThread, this, 0, nullptr)));
}

CReadAhead::~CReadAhead()
{
    if (!m_reader.IsValid())
        return;
    AcquireSRWLockExclusive(&m_lock);
    m_stop = true;
    ReleaseSRWLockExclusive(&m_lock);
    WakeAllConditionVariable(&m_changed);
    WaitForSingleObject(m_reader.Get(), INFINITE);
}

const SourceContent* CReadAhead::Content(size_t index)
{
    if (!m_reader.IsValid())
        return nullptr;
    AcquireSRWLockExclusive(&m_lock);
    while (m_read <= index)
        SleepConditionVariableSRW(&m_changed, &m_lock, INFINITE, 0);
    const Slot& slot = m_slots[index % kEntriesAhead];
    const SourceContent* content = slot.Held ? &slot.Content : nullptr;
    ReleaseSRWLockExclusive(&m_lock);
    return content;
}

void CReadAhead::Done(size_t index)
{
    if (!m_reader.IsValid())
        return;
    AcquireSRWLockExclusive(&m_lock);
    Slot& slot = m_slots[index % kEntriesAhead];
    if (slot.Held) {
        m_bytesHeld -= slot.Content.Bytes.size();
        slot = Slot();
    }
    m_done = index + 1;
    ReleaseSRWLockExclusive(&m_lock);
    WakeAllConditionVariable(&m_changed);
}

unsigned __stdcall CReadAhead::ReaderThread(void* self)
{
    static_cast<CReadAhead*>(self)->Read();
    return 0;
}

bool CReadAhead::WaitForRoom()
{
    while (!m_stop && (m_read - m_done >= kEntriesAhead || (m_bytesHeld >= kBytesAhead && m_read != m_done)))
        SleepConditionVariableSRW(&m_changed, &m_lock, INFINITE, 0);
    return !m_stop;
}

void CReadAhead::Read()
{
    for (size_t index = 0; index < m_list.size(); ++index) {
        AcquireSRWLockExclusive(&m_lock);
        const bool room = WaitForRoom();
        ReleaseSRWLockExclusive(&m_lock);
        if (!room)
            return;
        // The entry is the reader's alone until it is past it: the copy waits for that.
        const FileEntry& entry = m_list[index];
        Slot slot;
        if (!entry.IsFolder() && entry.Size <= kLargestHeld) {
            const std::wstring path = JoinBelow(m_sourceRoot, entry.RelativePath);
            slot.Held = !path.empty() && ReadWhole(LongPath(path), kLargestHeld, slot.Content);
        }
        if (!slot.Held)
            slot = Slot();
        AcquireSRWLockExclusive(&m_lock);
        m_bytesHeld += slot.Content.Bytes.size();
        m_slots[index % kEntriesAhead] = std::move(slot);
        m_read = index + 1;
        ReleaseSRWLockExclusive(&m_lock);
        WakeAllConditionVariable(&m_changed);
    }
}
