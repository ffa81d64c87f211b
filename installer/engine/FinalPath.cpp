#include "installer/engine/FinalPath.h"

#include <vector>

#include "common/KernelHandle.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/LongPath.h"

namespace {

std::wstring SystemFinalPath(HANDLE file)
{
    // Most paths fit the first buffer; a longer one is asked for again at its length.
    std::wstring buffer(MAX_PATH + 8, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length = GetFinalPathNameByHandleW(file, &buffer[0], static_cast<DWORD>(buffer.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0 || length > kLongestPath + 8)
            return std::wstring();
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.assign(length + 1, L'\0');
    }
    return std::wstring();
}

// The drive letter's root whose volume has `serial`; empty text when none or several do.
std::wstring DriveOfVolume(DWORD serial)
{
    std::wstring found;
    const DWORD drives = GetLogicalDrives();
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        if ((drives & (1u << (letter - L'A'))) == 0)
            continue;
        const wchar_t root[] = {letter, L':', L'\\', L'\0'};
        DWORD driveSerial = 0;
        if (GetDriveTypeW(root) != DRIVE_FIXED && GetDriveTypeW(root) != DRIVE_REMOVABLE)
            continue;
        if (!GetVolumeInformationW(root, nullptr, 0, &driveSerial, nullptr, nullptr, nullptr, 0) ||
            driveSerial != serial)
            continue;
        if (!found.empty())
            return std::wstring();
        found = root;
    }
    return found;
}

// The handle's name below its volume's root, on the drive letter of that volume. Wine gives no
// final path of MAX_PATH characters or more; the name the file system keeps for the handle is the
// real one there too, links resolved.
std::wstring VolumeNamePath(HANDLE file)
{
    DWORD serial = 0;
    if (!GetVolumeInformationByHandleW(file, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
        return std::wstring();
    std::vector<unsigned char> buffer(sizeof(FILE_NAME_INFO) + (kLongestPath + 1) * sizeof(wchar_t));
    auto* const name = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
    if (!GetFileInformationByHandleEx(file, FileNameInfo, name, static_cast<DWORD>(buffer.size())) ||
        name->FileNameLength == 0 || name->FileName[0] != L'\\')
        return std::wstring();
    const std::wstring drive = DriveOfVolume(serial);
    if (drive.empty())
        return std::wstring();
    return drive + std::wstring(name->FileName + 1, name->FileNameLength / sizeof(wchar_t) - 1);
}

}  // namespace

std::wstring FinalPathOf(HANDLE file)
{
    std::wstring path = SystemFinalPath(file);
    if (path.empty() && GetLastError() == ERROR_MORE_DATA)
        path = VolumeNamePath(file);
    return CanonicalPath(path);
}

std::wstring FinalPathOf(const std::wstring& path)
{
    if (path.empty())
        return std::wstring();
    const CKernelHandle file(CreateFileW(LongPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.IsValid() ? FinalPathOf(file.Get()) : std::wstring();
}
