#include "installer/engine/Installer.h"

#include <cwchar>
#include <limits>

#include "common/FileNameOf.h"
#include "common/KernelHandle.h"
#include "common/PathHelpers.h"
#include "common/ScaledPictureFile.h"
#include "common/Utf8Text.h"
#include "installer/engine/BesideFile.h"
#include "installer/engine/CommandLine.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/InstallerTexts.h"
#include "installer/engine/RecordFolderAccess.h"
#include "installer/engine/SameFile.h"
#include "installer/engine/UninstallEntry.h"

namespace {

// The names the copy's messages and art have (its settings keep kSettingsFileName), whichever files
// of the medium they came from.
const wchar_t kCopiedMessagesName[] = L"Leafset.messages.properties";
const wchar_t kCopiedArtName[] = L"Leafset.uninstall.bmp";

// The copy of the settings names the copies of its files: a later key replaces an earlier one.
// The blank line ends a continuation the file may end with. Settings files are UTF-8.
bool AppendKeys(const std::wstring& file, const std::wstring& keys)
{
    const CKernelHandle handle(
        CreateFileW(file.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const std::string line = "\r\n\r\n" + Utf8Text(keys);
    DWORD written = 0;
    return handle.IsValid() &&
           WriteFile(handle.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
           written == line.size();
}

// Copies beside `target` and puts the copy in its place: whatever lay at that name before (a file
// someone put there, or a link to one) is replaced, never written into.
bool WriteCopiedFile(const std::wstring& source, const std::wstring& target, const std::wstring& keys)
{
    std::wstring beside;
    if (!CreateBesideFile(target, beside).IsValid())
        return false;
    const bool written = CopyFileW(source.c_str(), beside.c_str(), FALSE) &&
                         SetFileAttributesW(beside.c_str(), FILE_ATTRIBUTE_NORMAL) &&
                         (keys.empty() || AppendKeys(beside, keys));
    if (!written) {
        DeleteFileW(beside.c_str());
        return false;
    }
    return PutInPlace(beside, target);
}

}  // namespace

bool CInstaller::RunsFromUninstallCopy() const
{
    return IsSameFile(ParentPath(m_modulePath), UninstallCopyFolder());
}

bool CInstaller::UninstallCopyRemains() const
{
    return FileExists(JoinBelow(UninstallCopyFolder(), kSettingsFileName));
}

std::vector<CInstaller::CopiedFile> CInstaller::UninstallCopyFiles() const
{
    const std::wstring folder = ParentPath(m_modulePath);
    std::vector<CopiedFile> files = {{m_modulePath, FileNameOf(m_modulePath), std::wstring(), false},
                                     {JoinBelow(folder, m_settings.MessagesFile), kCopiedMessagesName,
                                      std::wstring(), false}};
    std::wstring keys = std::wstring(L"MessagesFile=") + kCopiedMessagesName + L"\r\n";
    // The copy only removes: of the publisher's pictures it needs the removal's.
    if (!m_settings.UninstallArtFile.empty()) {
        const std::wstring art = JoinBelow(folder, m_settings.UninstallArtFile);
        files.push_back({art, kCopiedArtName, std::wstring(), true});
        keys += std::wstring(L"UninstallArtFile=") + kCopiedArtName + L"\r\n";
        // Its versions for scaled displays go with it under the names the copy looks for.
        for (const int dotsPerInch : {144, 192}) {
            const std::wstring scaled = ScaledPictureFile(art, dotsPerInch);
            if (FileExists(scaled))
                files.push_back({scaled, ScaledPictureFile(kCopiedArtName, dotsPerInch), std::wstring(), true});
        }
    }
    files.push_back({m_settingsFile, kSettingsFileName, keys, false});
    return files;
}

InstallResult CInstaller::WriteUninstallCopy(const std::vector<CopiedFile>& files)
{
    const std::wstring folder = UninstallCopyFolder();
    const bool existed = FileExists(folder);
    // A folder a standard user made there before the first record may carry an access list of its
    // own, which the record folder's does not replace: the program the machine's entry runs for an
    // administrator must not be one that user can exchange.
    InstallResult result = RetryUntilDone(
        [&] {
            return !folder.empty() && EnsureFolder(folder) && IsPlainBelowRecordBase(folder) &&
                   (!m_settings.Administrator || RestrictToAdministrators(folder));
        },
        InstallerText::kCanNotCreate, folder);
    if (result == InstallResult::Completed && existed && !m_installed)
        Log(L"The folder " + folder + L" was there before the record: what lies in it is left alone, and only the "
                                      L"copy's files are written into it.");
    for (auto file = files.begin(); file != files.end() && result == InstallResult::Completed; ++file) {
        const std::wstring target = JoinBelow(folder, file->Name);
        if (file->Optional) {
            if (target.empty() || !WriteCopiedFile(file->Source, target, file->Keys))
                Log(L"The picture " + file->Source + L" can not be copied: the copy shows the built-in art.");
            continue;
        }
        result = RetryUntilDone(
            [&] {
                return !target.empty() && !file->Source.empty() && WriteCopiedFile(file->Source, target, file->Keys);
            },
            InstallerText::kCanNotWrite, target);
    }
    if (result == InstallResult::Completed)
        Log(L"Copied the installer and " + std::to_wstring(files.size() - 1) + L" files of it to " + folder);
    return result;
}

InstallResult CInstaller::WriteEntry()
{
    const std::wstring name = EntryKeyName(m_settings.InstallDirectory);
    const std::wstring program = JoinBelow(UninstallCopyFolder(), FileNameOf(m_modulePath));
    UninstallEntryValues values;
    values.DisplayName = m_settings.ManualName;
    values.DisplayVersion = std::to_wstring(m_settings.Version);
    values.Publisher = m_settings.CompanyName;
    values.InstallLocation = JoinBelow(m_destinationDirectory, m_settings.InstallDirectory);
    const uint64_t kilobytes = (m_totalSize + 1023) / 1024;
    values.EstimatedSizeKilobytes = kilobytes > std::numeric_limits<DWORD>::max()
                                        ? std::numeric_limits<DWORD>::max()
                                        : static_cast<DWORD>(kilobytes);
    values.DisplayIcon = program;
    values.UninstallString =
        L"\"" + program + L"\" uninstall " + ValueToken(L"manual", m_settings.InstallDirectory);
    values.QuietUninstallString = values.UninstallString + L" quiet";
    SYSTEMTIME today = {};
    GetLocalTime(&today);
    wchar_t date[16] = {};
    swprintf(date, 16, L"%04u%02u%02u", today.wYear, today.wMonth, today.wDay);
    values.InstallDate = date;
    values.AboutLink = m_settings.AboutLink;
    values.HelpLink = m_settings.HelpLink;
    const std::wstring key = UninstallEntryKeyPath(m_settings.Administrator, name);
    const InstallResult result = RetryUntilDone(
        [&] { return !program.empty() && WriteUninstallEntry(m_settings.Administrator, name, values); },
        InstallerText::kCanNotWrite, key);
    if (result != InstallResult::Completed)
        return result;
    Log(L"Wrote the entry " + key);
    // The one entry an earlier installer made for all manuals of this record is replaced by theirs.
    const std::wstring earlier =
        EarlierUninstallEntryKeyName(m_settings.CompanyName, m_settings.ProductName, m_settings.ModelName);
    EntryRemoval removal = EntryRemoval::Absent;
    if (DeleteUninstallEntry(m_settings.Administrator, earlier, L"\"" + program + L"\" uninstall", removal) &&
        removal != EntryRemoval::Absent)
        Log(L"Deleted the earlier entry " + UninstallEntryKeyPath(m_settings.Administrator, earlier));
    return result;
}

InstallResult CInstaller::RemoveEntry()
{
    // Earlier installers made one entry for all manuals and named its key with the names joined by
    // blanks, which two products could share: that key goes only when it runs this record's copy.
    struct Key {
        std::wstring Name;
        std::wstring RequiredUninstallString;
    };
    std::vector<Key> keys = {
        {EarlierUninstallEntryKeyName(m_settings.CompanyName, m_settings.ProductName, m_settings.ModelName),
         L"\"" + JoinBelow(UninstallCopyFolder(), FileNameOf(m_modulePath)) + L"\" uninstall"}};
    for (const RecordedManual& manual : m_recordedManuals) {
        if (manual.Entry)
            keys.push_back({EntryKeyName(manual.Folder), std::wstring()});
    }
    for (const Key& entry : keys) {
        const std::wstring key = UninstallEntryKeyPath(m_settings.Administrator, entry.Name);
        EntryRemoval removal = EntryRemoval::Absent;
        const InstallResult result = RetryUntilDone(
            [&] {
                return DeleteUninstallEntry(m_settings.Administrator, entry.Name, entry.RequiredUninstallString,
                                            removal);
            },
            InstallerText::kCanNotDelete, key);
        if (result != InstallResult::Completed)
            return result;
        if (removal == EntryRemoval::Deleted)
            Log(L"Deleted the entry " + key);
        else if (removal == EntryRemoval::ValuesDeleted)
            Log(L"Deleted the values of the entry " + key + L"; the key stays, as it holds keys this installer did not make.");
    }
    return InstallResult::Completed;
}
