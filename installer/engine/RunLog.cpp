/*
 * Appends time-stamped lines to a log file that is opened once, on construction, and held for the
 * life of the object. Each write tests the handle, so a log without a file costs nothing.
 */
#include "installer/engine/RunLog.h"

#include <windows.h>

#include <cwchar>

#include "common/PathHelpers.h"
#include "common/Utf8Text.h"

// With FILE_APPEND_DATA as the only write right, the system puts each write at the current end of
// the file, even when another process has added to it meanwhile.
CRunLog::CRunLog(const std::wstring& file)
    : m_file(file.empty() ? INVALID_HANDLE_VALUE
                          : CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))
{
}

void CRunLog::Write(const std::wstring& line) const
{
    if (!m_file.IsValid())
        return;
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    wchar_t time[32] = {};
    swprintf(time, 32, L"%04u-%02u-%02u %02u:%02u:%02u.%03u ", now.wYear, now.wMonth, now.wDay, now.wHour,
             now.wMinute, now.wSecond, now.wMilliseconds);
    // One write a line, so that a line is never split by another writer of the file.
    const std::string bytes = Utf8Text(time + line + L"\r\n");
    DWORD written = 0;
    WriteFile(m_file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::wstring DefaultRunLogFile()
{
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // A result above MAX_PATH is a required size, not a path.
    if (length == 0 || length > MAX_PATH)
        return std::wstring();
    return CombinePath(folder, L"Leafset.log");
}
