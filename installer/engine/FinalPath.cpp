#include "installer/engine/FinalPath.h"

#include "common/KernelHandle.h"
#include "installer/engine/CanonicalPath.h"

std::wstring FinalPathOf(HANDLE file)
{
    wchar_t buffer[MAX_PATH + 8] = {};
    const DWORD length =
        GetFinalPathNameByHandleW(file, buffer, MAX_PATH + 8, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0 || length >= MAX_PATH + 8)
        return std::wstring();
    return CanonicalPath(std::wstring(buffer, length));
}

std::wstring FinalPathOf(const std::wstring& path)
{
    if (path.empty())
        return std::wstring();
    const CKernelHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.IsValid() ? FinalPathOf(file.Get()) : std::wstring();
}
