/*
 * Loads listed source files into memory by index and hands out their bytes. The constructor gives
 * m_reads the loading function and its limits, and Content takes the results from it. Folders,
 * files above kLargestHeld and failed reads yield null there.
 */
#include "installer/engine/ReadAhead.h"

#include "common/KernelHandle.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/LongPath.h"

namespace {

// Reads the whole of the file at `path`; false when it cannot be opened or read, or is larger than
// `largest` bytes.
bool ReadWhole(const std::wstring& path, uint64_t largest, SourceContent& content)
{
    // Without write sharing, the open fails while another program has the file open for writing.
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER size = {};
    // The size is measured again, as the file may have grown since it was listed.
    if (!file.IsValid() || !GetFileSizeEx(file.Get(), &size) || static_cast<uint64_t>(size.QuadPart) > largest ||
        !GetFileTime(file.Get(), nullptr, nullptr, &content.LastWrite))
        return false;
    content.Bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file succeeds without a read; a short read counts as failure.
    return content.Bytes.empty() ||
           (ReadFile(file.Get(), content.Bytes.data(), static_cast<DWORD>(content.Bytes.size()), &read, nullptr) &&
            read == content.Bytes.size());
}

}  // namespace

// The root is copied but the list is only referenced, so the list must outlive the loading.
CReadAhead::CReadAhead(const std::wstring& sourceRoot, const FileList& list)
    : m_reads(list.size(), kEntriesAhead, kBytesAhead, [sourceRoot, &list](size_t index, HeldContent& held) -> size_t {
          const FileEntry& entry = list[index];
          if (entry.IsFolder() || entry.Size > kLargestHeld)
              return 0;
          const std::wstring path = JoinBelow(sourceRoot, entry.RelativePath);
          held.Held = !path.empty() && ReadWhole(LongPath(path), kLargestHeld, held.Content);
          // Drops partly read bytes, so a failure reports size 0.
          if (!held.Held)
              held.Content = SourceContent();
          return held.Content.Bytes.size();
      })
{
}

const SourceContent* CReadAhead::Content(size_t index)
{
    const HeldContent* held = m_reads.Take(index);
    return held != nullptr && held->Held ? &held->Content : nullptr;
}
