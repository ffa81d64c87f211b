#include "bench/OwnFileCopy.h"

#include <windows.h>

#include "common/KernelHandle.h"

namespace {

bool CopyContent(HANDLE from, HANDLE to, std::vector<char>& buffer)
{
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr))
            return false;
        if (read == 0)
            return true;
        DWORD written = 0;
        if (!WriteFile(to, buffer.data(), read, &written, nullptr))
            return false;
        if (written != read) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
    }
}

}  // namespace

bool COwnFileCopy::Copy(const wchar_t* source, const wchar_t* target)
{
    const CKernelHandle from(CreateFileW(source, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    // The basic information holds the attributes and the times, all the copy takes over. The full
    // information also asks for the volume's serial number, which under Wine is a round trip to
    // its mount manager, another process, for every file.
    FILE_BASIC_INFO information = {};
    if (!from.IsValid() || !GetFileInformationByHandleEx(from.Get(), FileBasicInfo, &information, sizeof information))
        return false;
    DWORD error = ERROR_SUCCESS;
    {
        const CKernelHandle to(CreateFileW(target, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           information.FileAttributes, nullptr));
        if (!to.IsValid())
            return false;
        FILE_BASIC_INFO written = {};
        written.LastWriteTime = information.LastWriteTime;
        if (CopyContent(from.Get(), to.Get(), m_buffer) &&
            SetFileInformationByHandle(to.Get(), FileBasicInfo, &written, sizeof written))
            return true;
        // Taken before closing: the close may set its own.
        error = GetLastError();
    }
    DeleteFileW(target);
    SetLastError(error);
    return false;
}
