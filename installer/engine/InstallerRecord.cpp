#include "installer/engine/Installer.h"

#include "common/KernelHandle.h"
#include "common/PathHelpers.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/FinalPath.h"
#include "installer/engine/IniFile.h"
#include "installer/engine/InstallerTexts.h"
#include "installer/engine/RemoveEmptiedFolders.h"
#include "installer/engine/VerifiedRemoval.h"

namespace {

const wchar_t kSection[] = L"Install";
const wchar_t kRecordFile[] = L"Registry.ini";
const wchar_t kInstalledListFile[] = L"Installed.txt";

// The profile functions write a file that starts with the UTF-16 LE byte-order mark in UTF-16; a
// file they create themselves gets the ANSI code page, which turns every other character into '?'.
bool CreateUnicodeFile(const std::wstring& file)
{
    const CKernelHandle handle(
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    const unsigned char byteOrderMark[] = {0xFF, 0xFE};
    DWORD written = 0;
    return handle.IsValid() && WriteFile(handle.Get(), byteOrderMark, sizeof byteOrderMark, &written, nullptr) &&
           written == sizeof byteOrderMark;
}

// Lets go of what the profile functions keep of `file`, so that the next read sees the disk.
void ForgetProfile(const std::wstring& file)
{
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
}

bool EntryExists(const std::wstring& folder, const std::wstring& relative)
{
    const std::wstring path = JoinBelow(folder, relative);
    return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SameText(const std::wstring& first, const std::wstring& second)
{
    return CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                                static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

template <typename Entries>
bool Contains(const Entries& entries, const InstalledEntry& entry)
{
    for (const InstalledEntry& known : entries) {
        if (known == entry)
            return true;
    }
    return false;
}

}  // namespace

std::wstring CInstaller::RecordFolder() const
{
    const std::wstring company =
        JoinBelow(Folder(InstallerFolder::RecordBase), m_settings.CompanyName);
    return JoinBelow(JoinBelow(company, m_settings.ProductName), m_settings.ModelName);
}

std::wstring CInstaller::InstalledListFile() const
{
    return JoinBelow(RecordFolder(), kInstalledListFile);
}

bool CInstaller::ReadRecord()
{
    const std::wstring file = JoinBelow(RecordFolder(), kRecordFile);
    m_destinationDirectory = ReadIniString(kSection, L"DestinationDirectory", std::wstring(), file);
    m_installedManualName = ReadIniString(kSection, L"ManualName", std::wstring(), file);
    m_installedVersion = ReadIniInt(kSection, L"Version", 0, file);
    m_installedTotalSize = ReadIniUInt64(kSection, L"TotalSize", 0, file);
    m_installedList = InstalledList();
    m_hasInstalledList = false;

    if (!m_destinationDirectory.empty()) {
        m_installed = true;
        // A destination that is no full path would be resolved against whatever folder is current.
        if (CanonicalPath(m_destinationDirectory).empty() || m_installedManualName.empty() ||
            m_installedVersion <= 0 || m_installedTotalSize == 0) {
            Log(L"The record is not valid: " + file);
            return false;
        }
        const InstalledListRead list = ReadInstalledList(InstalledListFile(), m_installedList);
        m_hasInstalledList = list == InstalledListRead::Read;
        Log(L"Record " + file + L": '" + m_installedManualName + L"' version " + std::to_wstring(m_installedVersion) +
            L" below " + m_destinationDirectory);
        return list != InstalledListRead::Invalid;
    }
    m_installed = false;
    m_destinationDirectory = Folder(InstallerFolder::DefaultDestination);
    Log(L"Nothing recorded in " + file + L"; the destination is " + m_destinationDirectory);
    return true;
}

InstalledList CInstaller::MergedInstalledList(InstalledList merged) const
{
    InstalledList old;
    if (ReadInstalledList(InstalledListFile(), old) != InstalledListRead::Read)
        return merged;
    for (const InstalledManual& manual : old.Manuals) {
        const std::wstring folder = JoinBelow(m_destinationDirectory, manual.InstallDirectory);
        std::vector<InstalledEntry> kept;
        for (const InstalledEntry& entry : manual.Entries) {
            if (EntryExists(folder, entry.Path))
                kept.push_back(entry);
        }
        auto target = merged.Manuals.begin();
        while (target != merged.Manuals.end() && !SameText(target->InstallDirectory, manual.InstallDirectory))
            ++target;
        if (target == merged.Manuals.end()) {
            if (!kept.empty())
                merged.Manuals.push_back({manual.InstallDirectory, kept});
            continue;
        }
        for (const InstalledEntry& entry : kept) {
            if (!Contains(target->Entries, entry))
                target->Entries.push_back(entry);
        }
    }
    for (const InstalledEntry& shortcut : old.Shortcuts) {
        if (EntryExists(ShortcutFolder(shortcut.Kind), shortcut.Path) && !Contains(merged.Shortcuts, shortcut))
            merged.Shortcuts.push_back(shortcut);
    }
    for (const std::wstring& name : old.UninstallCopy) {
        bool known = false;
        for (const std::wstring& kept : merged.UninstallCopy)
            known = known || SameText(kept, name);
        if (!known && EntryExists(UninstallCopyFolder(), name))
            merged.UninstallCopy.push_back(name);
    }
    return merged;
}

InstallResult CInstaller::WriteRecord()
{
    if (!m_settings.NotRegister) {
        const std::wstring folder = RecordFolder();
        InstallResult result = RetryUntilDone([&] { return EnsureFolder(folder); },
                                              InstallerText::kCanNotCreate, folder);
        if (result != InstallResult::Completed)
            return result;

        // The list first: a record without its list would fall back to deleting what is found.
        const std::wstring listFile = InstalledListFile();
        // This installation's entries move into the list instead of being held twice at its largest.
        InstalledList list = MergedInstalledList(std::move(m_justInstalled));
        m_justInstalled = InstalledList();
        result = RetryUntilDone([&] { return !listFile.empty() && WriteInstalledList(listFile, list); },
                                InstallerText::kCanNotWrite, listFile);
        if (result != InstallResult::Completed)
            return result;
        m_installedList = std::move(list);
        m_hasInstalledList = true;

        const std::wstring file = JoinBelow(folder, kRecordFile);
        result = RetryUntilDone([&] { return WriteRecordFile(file) == InstallResult::Completed; },
                                InstallerText::kCanNotWrite, file);
        if (result != InstallResult::Completed)
            return result;
        Log(L"Recorded the installation in " + file);
    }

    m_installed = true;
    m_installedManualName = m_settings.ManualName;
    m_installedVersion = m_settings.Version;
    m_installedTotalSize = m_totalSize;
    return InstallResult::Completed;
}

// The whole record is written beside and then put in place, so that it is never half written.
InstallResult CInstaller::WriteRecordFile(const std::wstring& file)
{
    if (file.empty())
        return InstallResult::Failed;
    const std::wstring beside = file + L".new";
    const bool written =
        CreateUnicodeFile(beside) &&
        WriteIniString(kSection, L"DestinationDirectory", m_destinationDirectory, beside) &&
        WriteIniString(kSection, L"ManualName", m_settings.ManualName, beside) &&
        WriteIniInt(kSection, L"Version", m_settings.Version, beside) &&
        WriteIniUInt64(kSection, L"TotalSize", m_totalSize, beside);
    ForgetProfile(beside);
    if (written && MoveFileExW(beside.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ForgetProfile(file);
        return InstallResult::Completed;
    }
    DeleteFileW(beside.c_str());
    return InstallResult::Failed;
}

InstallResult CInstaller::DeleteRecord()
{
    const std::wstring base = Folder(InstallerFolder::RecordBase);
    const std::wstring folder = RecordFolder();
    // The record first: a list without a record lists nothing to remove. Like every other entry
    // they go only where they are plain files, never through a link.
    const std::wstring root = CanonicalPath(folder);
    const std::wstring realRoot = FinalPathOf(root);
    for (const wchar_t* name : {kRecordFile, kInstalledListFile}) {
        const std::wstring file = JoinBelow(folder, name);
        const InstallResult result = RetryUntilDone(
            [&] { return RemoveVerified(root, realRoot, name, RemovalKind::File) != RemovalOutcome::Failed; },
            InstallerText::kCanNotDelete, file);
        if (result != InstallResult::Completed)
            return result;
    }
    RemoveEmptiedFolders(folder, base);
    Log(L"Deleted the record in " + folder);

    m_installed = false;
    m_installedManualName.clear();
    m_installedVersion = 0;
    m_installedTotalSize = 0;
    m_hasInstalledList = false;
    m_installedList = InstalledList();
    return InstallResult::Completed;
}
