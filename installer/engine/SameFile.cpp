/*
 * Tells whether two paths reach the same file by opening each and comparing volume serial number
 * and file index. An empty path or a failed open makes the answer false.
 */
#include "installer/engine/SameFile.h"

#include <windows.h>

#include "common/KernelHandle.h"
#include "installer/engine/LongPath.h"

namespace {

// Asking for attributes only, with all sharing allowed, lets files in use be opened;
// FILE_FLAG_BACKUP_SEMANTICS is required to open a folder.
bool Identify(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& information)
{
    if (path.empty())
        return false;
    const CKernelHandle file(CreateFileW(LongPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.IsValid() && GetFileInformationByHandle(file.Get(), &information) != FALSE;
}

}  // namespace

bool IsSameFile(const std::wstring& first, const std::wstring& second)
{
    BY_HANDLE_FILE_INFORMATION one = {};
    BY_HANDLE_FILE_INFORMATION other = {};
    return Identify(first, one) && Identify(second, other) &&
           one.dwVolumeSerialNumber == other.dwVolumeSerialNumber && one.nFileIndexHigh == other.nFileIndexHigh &&
           one.nFileIndexLow == other.nFileIndexLow;
}
