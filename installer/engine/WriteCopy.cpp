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
    const CKernelHandle file(CreateFileW(target.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return false;
    const bool made = GetLastError() != ERROR_ALREADY_EXISTS;
    if (WriteAll(file.Get(), content))
        return true;
    // A file this call made goes again through its own handle, so that nothing put in its place
    // meanwhile is taken instead. A file that was there is left as the failed write left it, as a
    // failed copy leaves it.
    if (made) {
        FILE_DISPOSITION_INFO disposition = {TRUE};
        SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition, sizeof disposition);
    }
    return false;
}
