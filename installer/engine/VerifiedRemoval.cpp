#include "installer/engine/VerifiedRemoval.h"

#include <windows.h>

#include <cstring>

#include "common/KernelHandle.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/FinalPath.h"
#include "installer/engine/LongPath.h"

namespace {

// A shell link starts with its header size, 0x4C, and the class of the shell's link object,
// {00021401-0000-0000-C000-000000000046}.
const unsigned char kShellLinkStart[20] = {0x4C, 0x00, 0x00, 0x00, 0x01, 0x14, 0x02, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

bool IsShellLink(HANDLE file)
{
    unsigned char start[sizeof kShellLinkStart] = {};
    DWORD read = 0;
    return ReadFile(file, start, sizeof start, &read, nullptr) && read == sizeof start &&
           std::memcmp(start, kShellLinkStart, sizeof start) == 0;
}

std::wstring Joined(const std::wstring& root, const std::wstring& relative)
{
    std::wstring path = root;
    if (path.back() != L'\\')
        path += L'\\';
    for (const wchar_t c : relative)
        path += c == L'/' ? L'\\' : c;
    return path;
}

}  // namespace

RemovalOutcome OpenVerified(const std::wstring& root, const std::wstring& realRoot, const std::wstring& relative,
                            RemovalKind kind, CKernelHandle& entry)
{
    entry.Reset();
    if (root.empty() || realRoot.empty() || !IsPlainRelativePath(relative))
        return RemovalOutcome::Kept;
    const std::wstring path = Joined(root, relative);
    const bool folder = kind == RemovalKind::Folder;

    // Asked of the path, because Wine opens the target of a link even when told not to.
    const std::wstring longPath = LongPath(path);
    const DWORD attributes = GetFileAttributesW(longPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? RemovalOutcome::Absent
                                                                              : RemovalOutcome::Failed;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != folder)
        return RemovalOutcome::Kept;

    // A file is opened as a file: the open itself refuses a folder put in its place since the
    // attributes were read.
    const DWORD access = DELETE | FILE_READ_ATTRIBUTES | (kind == RemovalKind::ShellLink ? FILE_READ_DATA : 0);
    const DWORD flags = FILE_FLAG_OPEN_REPARSE_POINT | (folder ? FILE_FLAG_BACKUP_SEMANTICS : 0);
    CKernelHandle opened(CreateFileW(longPath.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, flags, nullptr));
    if (!opened.IsValid()) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? RemovalOutcome::Absent
                                                                              : RemovalOutcome::Failed;
    }
    // The real location is what keeps a link from turning the deletion elsewhere: opened through a
    // link, the handle names the link's target (Wine follows a file link even when told not to), and
    // opened on a link itself, the handle names the link, whose deletion leaves the target alone.
    if (!IsSamePath(FinalPathOf(opened.Get()), Joined(realRoot, relative)))
        return RemovalOutcome::Kept;
    // The handle's attributes are read only where the deletion depends on more than the location:
    // a folder must still be a folder, a shortcut still a shell link. Reading them costs a file
    // descriptor's round trip to Wine's server, which a bare deletion does not make.
    if (folder || kind == RemovalKind::ShellLink) {
        FILE_BASIC_INFO information = {};
        if (!GetFileInformationByHandleEx(opened.Get(), FileBasicInfo, &information, sizeof information))
            return RemovalOutcome::Failed;
        if ((information.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
            ((information.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != folder)
            return RemovalOutcome::Kept;
        if (kind == RemovalKind::ShellLink && !IsShellLink(opened.Get()))
            return RemovalOutcome::Kept;
    }
    if (!folder && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return RemovalOutcome::Failed;
    entry = std::move(opened);
    return RemovalOutcome::Removed;
}

RemovalOutcome RemoveOpened(const CKernelHandle& entry, RemovalKind kind)
{
    const bool folder = kind == RemovalKind::Folder;
    FILE_DISPOSITION_INFO disposition = {TRUE};
    if (SetFileInformationByHandle(entry.Get(), FileDispositionInfo, &disposition, sizeof disposition))
        return RemovalOutcome::Removed;
    return folder && GetLastError() == ERROR_DIR_NOT_EMPTY ? RemovalOutcome::Kept : RemovalOutcome::Failed;
}

RemovalOutcome RemoveVerified(const std::wstring& root, const std::wstring& realRoot, const std::wstring& relative,
                              RemovalKind kind)
{
    CKernelHandle entry;
    const RemovalOutcome outcome = OpenVerified(root, realRoot, relative, kind, entry);
    return outcome == RemovalOutcome::Removed ? RemoveOpened(entry, kind) : outcome;
}
