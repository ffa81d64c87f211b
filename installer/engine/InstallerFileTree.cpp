#include "installer/engine/Installer.h"

#include <cwchar>

#include "common/ForEachFolderEntry.h"
#include "common/PathHelpers.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/CheckAhead.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/FinalPath.h"
#include "installer/engine/InstallerTexts.h"
#include "installer/engine/LongPath.h"
#include "installer/engine/ProgressArithmetic.h"
#include "installer/engine/ReadAhead.h"
#include "installer/engine/VerifiedRemoval.h"
#include "installer/engine/WriteCopy.h"

namespace {

// A junction or folder link is listed but not followed: removing the tree must never reach the
// files it points to.
bool IsFolderToDescend(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// What a copy takes over from the medium and the installed manual must not keep: every attribute
// but the archive flag, which each newly written file carries anyway.
bool CarriesAttributesToClear(DWORD attributes)
{
    return (attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL)) != 0;
}

// `made` becomes true once this call or an earlier one created the folder or copied the file. A
// file is written from `content` where the medium was read ahead, and copied from `source` where
// it was not or the write fails.
bool CreateOrCopy(const FileEntry& entry, const SourceContent* content, const std::wstring& source,
                  const std::wstring& target, bool& made)
{
    if (target.empty())
        return false;
    const std::wstring longTarget = LongPath(target);
    if (entry.IsFolder()) {
        if (!IsDirectory(longTarget)) {
            if (!CreateDirectoryW(longTarget.c_str(), nullptr))
                return false;
            made = true;
            // A new folder has no attributes to drop.
            return true;
        }
    } else {
        if (content != nullptr && WriteCopy(*content, longTarget)) {
            made = true;
            return true;
        }
        if (source.empty())
            return false;
        if (!CopyFileW(LongPath(source).c_str(), longTarget.c_str(), FALSE)) {
            // Wine keeps what was written before the drive filled up: a cut-off page is no copy.
            const DWORD error = GetLastError();
            if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
                DeleteFileW(longTarget.c_str());
            return false;
        }
        made = true;
        // The copy took over the attributes the listing saw; most files have none to drop, and
        // the call would open every copy once more.
        if (!CarriesAttributesToClear(entry.Attributes))
            return true;
    }
    // Drops the read-only and every other attribute taken over from the medium, or that a folder
    // already there had.
    return SetFileAttributesW(longTarget.c_str(), 0) != FALSE;
}

}  // namespace

InstallResult CInstaller::EnumerateTree(const std::wstring& root, const std::wstring& relative,
                                        FileList& list)
{
    // Joining canonicalises, and `relative` was built by this listing: nothing to normalise again.
    const std::wstring folder = JoinBelow(root, relative);
    // The listing adds its own separator to the folder, a root's included.
    std::wstring listed = folder.empty() ? std::wstring() : LongPath(folder);
    if (!listed.empty() && listed.back() == L'\\')
        listed.pop_back();
    InstallResult result = InstallResult::Completed;
    const bool whole = !listed.empty() && ForEachFolderEntry(listed, [&](const WIN32_FIND_DATAW& found) {
        FileEntry entry;
        // Joined by hand: below a long folder the path may pass the shell's limit. The path is held
        // for the whole installation, so it takes no more room than it needs.
        const size_t nameLength = wcslen(found.cFileName);
        if (relative == L".") {
            entry.RelativePath.assign(found.cFileName, nameLength);
        } else {
            entry.RelativePath.reserve(relative.size() + 1 + nameLength);
            entry.RelativePath.append(relative).append(1, L'\\').append(found.cFileName, nameLength);
        }
        entry.Size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        entry.Attributes = found.dwFileAttributes;
        list.push_back(entry);

        if (IsFolderToDescend(entry.Attributes)) {
            result = EnumerateTree(root, entry.RelativePath, list);
            if (result != InstallResult::Completed)
                return false;
        }
        ReportProgress(ListingProgress(list.size()));
        return true;
    });
    if (!whole && result == InstallResult::Completed) {
        ReportError(InstallerText::kCanNotRead, {folder}, MB_OK | MB_ICONERROR);
        return InstallResult::Failed;
    }
    return result;
}

InstallResult CInstaller::CopyTree(const std::wstring& sourceRoot, FileList list,
                                   const std::wstring& destinationRoot, std::vector<InstalledEntry>& installed)
{
    installed.reserve(installed.size() + list.size());
    CReadAhead readAhead(sourceRoot, list);
    size_t done = 0;
    for (FileEntry& entry : list) {
        const std::wstring source = JoinBelow(sourceRoot, entry.RelativePath);
        const std::wstring target = JoinBelow(destinationRoot, entry.RelativePath);
        const SourceContent* content = readAhead.Content(done);
        bool made = false;
        const InstallResult result =
            RetryUntilDone([&] { return CreateOrCopy(entry, content, source, target, made); },
                           InstallerText::kCanNotCopy, source, target);
        readAhead.Done(done);
        // The path moves: the listing's entry is done with.
        if (made)
            installed.push_back({entry.IsFolder() ? InstalledKind::Folder : InstalledKind::File,
                                 std::move(entry.RelativePath)});
        if (result != InstallResult::Completed)
            return result;
        ReportProgress(TransferProgress(++done, list.size()));
    }
    return InstallResult::Completed;
}

InstallResult CInstaller::DeleteTree(const std::wstring& root, const std::vector<const InstalledEntry*>& entries)
{
    const std::wstring folder = CanonicalPath(root);
    const std::wstring realFolder = FinalPathOf(folder);
    CCheckAhead checks(folder, realFolder, entries);
    size_t done = 0;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const std::wstring& relative = (*entry)->Path;
        // The first try goes by the check made ahead, a retry checks again.
        const RemovalOutcome* checked = checks.RemoveChecked(done);
        const InstallResult result = RetryUntilDone(
            [&] {
                const RemovalOutcome outcome = checked != nullptr ? *checked
                                                                  : RemoveVerified(folder, realFolder, relative,
                                                                                   RemovalKindOf(**entry));
                checked = nullptr;
                return outcome != RemovalOutcome::Failed;
            },
            InstallerText::kCanNotDelete, JoinBelow(root, relative));
        checks.Done(done);
        if (result != InstallResult::Completed)
            return result;
        ReportProgress(TransferProgress(++done, entries.size()));
    }
    return InstallResult::Completed;
}

bool CInstaller::EnsureFolder(const std::wstring& path) const
{
    if (IsDirectory(LongPath(path)))
        return true;
    const std::wstring parent = ParentPath(path);
    if (parent == path || !EnsureFolder(parent))
        return false;
    return CreateDirectoryW(LongPath(path).c_str(), nullptr) != FALSE;
}
