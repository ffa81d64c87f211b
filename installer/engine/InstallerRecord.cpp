/*
 * Keeps the record of an installation in a folder named after company, product and model: an ini
 * file with the destination, name, version and size, and a list of what was installed. ReadRecord
 * loads both into the members that the other methods rely on, so it has to run before a merge or a
 * removal. WriteRecord makes the folder, merges the old list into the new one and writes the list,
 * then the ini file. RemoveRecordEntryAndCopy opens the files first, removes the system's entry
 * and deletes only then. The folder is tested for links before its contents are believed, written
 * or deleted.
 */
#include "installer/engine/Installer.h"

#include "common/KernelHandle.h"
#include "common/PathHelpers.h"
#include "common/SameTextIgnoringCase.h"
#include "installer/engine/BesideFile.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/IniFile.h"
#include "installer/engine/InstallerTexts.h"
#include "installer/engine/RecordFolderAccess.h"
#include "installer/engine/RemovalGuard.h"
#include "installer/engine/RemoveEmptiedFolders.h"
#include "installer/engine/VerifiedRemoval.h"
#include "installer/engine/LongPath.h"

namespace {

const wchar_t kSection[] = L"Install";
const wchar_t kRecordFile[] = L"Registry.ini";
const wchar_t kInstalledListFile[] = L"Installed.txt";
// Written by installers that keep the list, in a section of its own so that the record's section
// stays as every installer reads it: a record that says so and has no list beside it is damaged,
// not one made before lists were kept.
const wchar_t kListSection[] = L"InstalledList";
const wchar_t kListKeptKey[] = L"Kept";

// The profile functions write a file that starts with the UTF-16 LE byte-order mark in UTF-16; a
// file they create themselves gets the ANSI code page, which turns every other character into '?'.
bool CreateUnicodeFile(const std::wstring& file, std::wstring& beside)
{
    // The handle lives only in this function, so the file is closed again before the profile
    // functions open it by the name in `beside`.
    const CKernelHandle handle = CreateBesideFile(file, beside);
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
    // A path that can not be joined counts as absent, so a merge drops such an entry.
    const std::wstring path = JoinBelow(folder, relative);
    return !path.empty() && FileExists(LongPath(path));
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

// Each level is joined below the one before it. The result may be empty when the names can not be
// joined, and callers have to take that as having no place.
std::wstring CInstaller::RecordFolder() const
{
    const std::wstring company =
        JoinBelow(Folder(InstallerFolder::RecordBase), m_settings.CompanyName);
    return JoinBelow(JoinBelow(company, m_settings.ProductName), m_settings.ModelName);
}

std::wstring CInstaller::RecordFile() const
{
    return JoinBelow(RecordFolder(), kRecordFile);
}

std::wstring CInstaller::InstalledListFile() const
{
    return JoinBelow(RecordFolder(), kInstalledListFile);
}

std::wstring CInstaller::UninstallCopyFolder() const
{
    const std::wstring record = RecordFolder();
    // Without this test an empty record folder would turn into "\Uninstall", a folder at the root
    // of the current drive.
    return record.empty() ? record : record + L"\\Uninstall";
}

bool CInstaller::IsPlainBelowRecordBase(const std::wstring& folder) const
{
    // Both sides are brought to canonical form first, so that two spellings of one folder do not
    // count as different places.
    return IsPlainFolderOnItsPath(CanonicalPath(folder), CanonicalPath(Folder(InstallerFolder::RecordBase)));
}

// Gives the reason the record folder is not to be believed, worded to follow its path in a log
// line, or empty text. A folder that does not exist yet is no problem in itself: ReadRecord then
// finds nothing recorded.
std::wstring CInstaller::RecordFolderProblem() const
{
    const std::wstring folder = CanonicalPath(RecordFolder());
    if (CanonicalPath(Folder(InstallerFolder::RecordBase)).empty() || folder.empty())
        return L"has no place";
    if (!IsPlainBelowRecordBase(folder))
        return L"is a link, or lies elsewhere than its path says";
    // Access matters only for an all-users installation; in a user's own one the folder is that
    // user's to change.
    if (FileExists(folder) && m_settings.Administrator && !OnlyAdministratorsMayChange(folder))
        return L"may be changed by users other than administrators";
    return std::wstring();
}

bool CInstaller::MakeRecordFolder() const
{
    const std::wstring folder = RecordFolder();
    // The order counts. The first test keeps EnsureFolder from creating anything through a link,
    // the second covers the levels that did not exist at the first, and the access is restricted
    // only on a folder that passed both.
    return IsPlainBelowRecordBase(folder) && EnsureFolder(folder) && IsPlainBelowRecordBase(folder) &&
           (!m_settings.Administrator || RestrictToAdministrators(folder));
}

// True means a usable record or none at all, and m_installed tells which. False means a record
// that can not be relied on; m_installed stays true then, so a damaged record is not mistaken for
// a missing one.
bool CInstaller::ReadRecord()
{
    const std::wstring file = RecordFile();
    // Cleared first, so that a second read does not keep the list of the one before when it leaves
    // early.
    m_installedList = InstalledList();
    m_hasInstalledList = false;
    const std::wstring problem = RecordFolderProblem();
    if (problem.empty()) {
        m_destinationDirectory = ReadIniString(kSection, L"DestinationDirectory", std::wstring(), file);
        m_installedManualName = ReadIniString(kSection, L"ManualName", std::wstring(), file);
        m_installedVersion = ReadIniInt(kSection, L"Version", 0, file);
        m_installedTotalSize = ReadIniUInt64(kSection, L"TotalSize", 0, file);
    } else {
        // What lies there may have been put there by someone else: none of it is taken as ours.
        Log(L"The record folder " + RecordFolder() + L" " + problem + L": nothing in it is taken as recorded.");
        m_destinationDirectory.clear();
        m_installedManualName.clear();
        m_installedVersion = 0;
        m_installedTotalSize = 0;
    }

    // The destination alone decides whether something is recorded. A folder refused above has it
    // cleared and so takes the same way as an empty one.
    if (!m_destinationDirectory.empty()) {
        m_installed = true;
        // A destination that is no full path would be resolved against whatever folder is current.
        if (CanonicalPath(m_destinationDirectory).empty() || m_installedManualName.empty() ||
            m_installedVersion <= 0 || m_installedTotalSize == 0) {
            Log(L"The record is not valid: " + file);
            return false;
        }
        // Stays 0 when the list fails as a whole, which selects the first of the two log texts
        // below.
        size_t badLine = 0;
        const InstalledListRead list = ReadInstalledList(InstalledListFile(), m_installedList, &badLine);
        m_hasInstalledList = list == InstalledListRead::Read;
        Log(L"Record " + file + L": '" + m_installedManualName + L"' version " + std::to_wstring(m_installedVersion) +
            L" below " + m_destinationDirectory);
        if (list == InstalledListRead::Invalid) {
            Log(L"The list " + InstalledListFile() +
                (badLine == 0 ? std::wstring(L" can not be read, or is no list of this installer")
                              : L" is not valid at line " + std::to_wstring(badLine) +
                                    L" (an unknown line, or a path that would leave its folder)") +
                L": the removal can not tell what was installed.");
            return false;
        }
        // An absent list is accepted when the key is missing or 0, as in a record made before
        // lists were kept; m_hasInstalledList is then false. With the key at 1 the same absence
        // makes the record damaged.
        if (list == InstalledListRead::Absent && ReadIniInt(kListSection, kListKeptKey, 0, file) != 0) {
            Log(L"The list " + InstalledListFile() + L" that the record names is missing: the removal can not tell what was installed.");
            return false;
        }
        return ReadRecordedManuals(file);
    }
    m_installed = false;
    m_recordedManuals.clear();
    m_manualsOfTheirOwn = false;
    m_chosen = -1;
    // Gives an installation a folder to start from, although nothing is recorded.
    m_destinationDirectory = Folder(InstallerFolder::DefaultDestination);
    Log(L"Nothing recorded in " + file + L"; the destination is " + m_destinationDirectory);
    return true;
}

// Adds to the new list what the old one names and the disk still holds, so that a later removal
// also finds files of earlier installations. With a, b and c in the old list, b gone from the
// disk, and a and d in the new one, the result is a, d, c.
InstalledList CInstaller::MergedInstalledList(InstalledList merged) const
{
    // Only the list of a record this run found in a folder of ours is merged: one that lay there
    // without a record was put there by someone else, and is replaced.
    InstalledList old;
    if (!m_installed) {
        if (FileExists(InstalledListFile()))
            Log(L"The list " + InstalledListFile() + L" lay there without a record: it is not merged, and is replaced.");
        return merged;
    }
    // An old list that is absent or invalid adds nothing; the new one stands alone.
    if (ReadInstalledList(InstalledListFile(), old) != InstalledListRead::Read)
        return merged;
    for (const InstalledManual& manual : old.Manuals) {
        const std::wstring folder = JoinBelow(m_destinationDirectory, manual.InstallDirectory);
        std::vector<InstalledEntry> kept;
        for (const InstalledEntry& entry : manual.Entries) {
            if (EntryExists(folder, entry.Path))
                kept.push_back(entry);
        }
        // Manuals are matched by their folder, without regard to case, as the file system compares
        // names by default.
        auto target = merged.Manuals.begin();
        while (target != merged.Manuals.end() && !SameTextIgnoringCase(target->InstallDirectory, manual.InstallDirectory))
            ++target;
        if (target == merged.Manuals.end()) {
            // A manual with nothing left on the disk drops out of the list here. The push_back may
            // invalidate `target`, which is not used again before the next manual.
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
        // Each kind of shortcut has its own folder, so the file is looked for where its kind
        // belongs.
        if (EntryExists(ShortcutFolder(shortcut.Kind), shortcut.Path) && !Contains(merged.Shortcuts, shortcut))
            merged.Shortcuts.push_back(shortcut);
    }
    for (const std::wstring& name : old.UninstallCopy) {
        bool known = false;
        for (const std::wstring& kept : merged.UninstallCopy)
            known = known || SameTextIgnoringCase(kept, name);
        // The disk is asked only for names that the new list does not hold yet.
        if (!known && EntryExists(UninstallCopyFolder(), name))
            merged.UninstallCopy.push_back(name);
    }
    return merged;
}

// Leaves at the first step that does not complete, and the members at the end then keep their
// earlier values. With NotRegister nothing is written to the disk, but the members still describe
// the manual just installed.
InstallResult CInstaller::WriteRecord()
{
    if (!m_settings.NotRegister) {
        const std::wstring folder = RecordFolder();
        InstallResult result =
            RetryUntilDone([&] { return MakeRecordFolder(); }, InstallerText::kCanNotCreate, folder);
        if (result != InstallResult::Completed)
            return result;

        RecordThisManual();
        // The list first: a record without its list would fall back to deleting what is found.
        const std::wstring listFile = InstalledListFile();
        // This installation's entries move into the list instead of being held twice at its largest.
        InstalledList list = MergedInstalledList(std::move(m_justInstalled));
        // A moved-from list has no defined content; the assignment makes it empty for certain.
        m_justInstalled = InstalledList();
        // An empty path counts as a failed write, so a missing place is reported rather than
        // passed over.
        result = RetryUntilDone([&] { return !listFile.empty() && WriteInstalledList(listFile, list); },
                                InstallerText::kCanNotWrite, listFile);
        if (result != InstallResult::Completed)
            return result;
        // Moved only now, because the retried step above reads `list` by reference on each
        // attempt. From here on the member matches the list on the disk.
        m_installedList = std::move(list);
        m_hasInstalledList = true;

        const std::wstring file = RecordFile();
        result = RetryUntilDone(
            [&] {
                return WriteRecordFile(file, m_settings.ManualName, m_settings.Version, m_totalSize) ==
                       InstallResult::Completed;
            },
            InstallerText::kCanNotWrite, file);
        if (result != InstallResult::Completed)
            return result;
        Log(L"Recorded the installation in " + file);
    }

    m_installed = true;
    // Without a record there are no recorded manuals to tell apart.
    m_manualsOfTheirOwn = !m_settings.NotRegister;
    m_installedManualName = m_settings.ManualName;
    m_installedVersion = m_settings.Version;
    m_installedTotalSize = m_totalSize;
    return InstallResult::Completed;
}

// The whole record is written beside and then put in place, so that it is never half written.
InstallResult CInstaller::WriteRecordFile(const std::wstring& file, const std::wstring& manualName, int32_t version,
                                         uint64_t totalSize)
{
    // RecordFile gives empty text when the record has no place.
    if (file.empty())
        return InstallResult::Failed;
    std::wstring beside;
    const bool created = CreateUnicodeFile(file, beside);
    // The chain stops at the first write that fails, and one failure discards the whole file. The
    // kept key is written as 1 because ReadRecord takes any value but 0 as the promise of a list.
    const bool written = created && WriteIniString(kSection, L"DestinationDirectory", m_destinationDirectory, beside) &&
                         WriteIniString(kSection, L"ManualName", manualName, beside) &&
                         WriteIniInt(kSection, L"Version", version, beside) &&
                         WriteIniUInt64(kSection, L"TotalSize", totalSize, beside) &&
                         WriteIniInt(kListSection, kListKeptKey, 1, beside) && WriteRecordedManuals(beside);
    // Has to come before the file is deleted or moved, while the profile functions may still hold
    // its contents under this name.
    ForgetProfile(beside);
    if (!written) {
        DeleteFileW(beside.c_str());
        return InstallResult::Failed;
    }
    if (!PutInPlace(beside, file))
        return InstallResult::Failed;
    // The profile functions may still hold the replaced file under the final name; without this a
    // following ReadRecord could see the old values.
    ForgetProfile(file);
    return InstallResult::Completed;
}

// Works in two rounds: the first opens and verifies each file, the second deletes through the
// handles held since then. A file that can not be opened therefore ends the removal while the
// record, the list and the system's entry are all still there.
InstallResult CInstaller::RemoveRecordEntryAndCopy()
{
    // Owns the handle until the deletion; the path serves only the message when that fails.
    struct Opened {
        CKernelHandle Handle;
        std::wstring Path;
    };
    std::vector<Opened> opened;
    // Like every other entry they go only where they are plain files at the place their folder's path
    // names, never through a link.
    const auto open = [&](const std::wstring& root, const std::wstring& realRoot, const std::wstring& name) {
        const std::wstring path = JoinBelow(root, name);
        CKernelHandle handle;
        RemovalOutcome outcome = RemovalOutcome::Kept;
        const InstallResult result = RetryUntilDone(
            [&] {
                // Only Failed is tried again. Removed means here that the file is open and
                // verified, not yet deleted; with another outcome the file stays and the removal
                // goes on.
                outcome = OpenVerified(root, realRoot, name, RemovalKind::File, handle);
                return outcome != RemovalOutcome::Failed;
            },
            InstallerText::kCanNotDelete, path);
        if (outcome == RemovalOutcome::Removed)
            opened.push_back({std::move(handle), path});
        return result;
    };
    const std::wstring base = CanonicalPath(Folder(InstallerFolder::RecordBase));
    const std::wstring record = CanonicalPath(RecordFolder());
    const std::wstring realRecord = RealManualFolder(record, base);
    // Only names from the list are deleted, so a file that someone else put into the copy's folder
    // remains, and the folder with it.
    if (m_hasInstalledList && !m_installedList.UninstallCopy.empty()) {
        const std::wstring copy = CanonicalPath(UninstallCopyFolder());
        // The copy lies inside the record folder, so it has no real place when that folder has
        // none.
        const std::wstring realCopy = realRecord.empty() ? std::wstring() : RealManualFolder(copy, base);
        if (FileExists(copy) && realCopy.empty())
            Log(L"The folder " + copy + L" is a link, or lies elsewhere than its path says: nothing in it is deleted.");
        for (const std::wstring& name : m_installedList.UninstallCopy) {
            const InstallResult result = open(copy, realCopy, name);
            if (result != InstallResult::Completed)
                return result;
        }
    }
    if (FileExists(record) && realRecord.empty())
        Log(L"The record folder " + record + L" is a link, or lies elsewhere than its path says: nothing in it is deleted.");
    // The list before the record: a record without its list stops a removal, a list without a
    // record lists nothing to remove. Both go at once below.
    for (const wchar_t* name : {kInstalledListFile, kRecordFile}) {
        const InstallResult result = open(record, realRecord, name);
        if (result != InstallResult::Completed)
            return result;
    }

    // Comes after the opening and before the first deletion: if the entry can not be removed, the
    // files are still complete and the removal can be started again.
    InstallResult result = RemoveEntry();
    if (result != InstallResult::Completed)
        return result;
    for (const Opened& file : opened) {
        result = RetryUntilDone([&] { return RemoveOpened(file.Handle, RemovalKind::File) != RemovalOutcome::Failed; },
                                InstallerText::kCanNotDelete, file.Path);
        if (result != InstallResult::Completed)
            return result;
    }
    // Each file goes as its handle closes.
    opened.clear();
    // Reads the list's members, which are emptied only at the end of this method.
    if (m_hasInstalledList && !m_installedList.UninstallCopy.empty())
        Log(L"Deleted the copy of the installer in " + UninstallCopyFolder());
    // The inner folder goes first, since the record folder is not empty while it exists. Both
    // calls need the handles closed above, because a file that is still open would keep its folder
    // filled.
    RemoveEmptiedFolders(UninstallCopyFolder(), RecordFolder());
    RemoveEmptiedFolders(RecordFolder(), Folder(InstallerFolder::RecordBase));
    Log(L"Deleted the record in " + RecordFolder());

    // Brings the members to the state of nothing being recorded. The destination is left as it
    // was, unlike in ReadRecord, which sets the default one.
    m_installed = false;
    m_installedManualName.clear();
    m_installedVersion = 0;
    m_installedTotalSize = 0;
    m_hasInstalledList = false;
    m_installedList = InstalledList();
    m_recordedManuals.clear();
    m_manualsOfTheirOwn = false;
    m_chosen = -1;
    return InstallResult::Completed;
}
