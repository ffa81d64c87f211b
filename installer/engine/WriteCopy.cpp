#include "installer/engine/WriteCopy.h"

#include "common/KernelHandle.h"

namespace {

bool WriteAll(HANDLE file, const SourceContent& content)
{
    DWORD written = 0;
    return (content.Bytes.empty() ||
            (WriteFile(file, content.Bytes.data(), static_cast<DWORD>(content.Bytes.size()), &written, nullptr) &&
             written == content.Bytes.size())) &&
           SetFileTime(file, nullptr, nullptr, &content.LastWrite);
}

}  // namespace

bool WriteCopy(const SourceContent& content, const std::wstring& target)
{
    bool made = false;
    {
        const CKernelHandle file(
            CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsValid())
            return false;
        made = GetLastError() != ERROR_ALREADY_EXISTS;
        if (WriteAll(file.Get(), content))
            return true;
    }
    // A file that was there is left as the failed write left it, as a failed copy leaves it.
    if (made)
        DeleteFileW(target.c_str());
    return false;
}
