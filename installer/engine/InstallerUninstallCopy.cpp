#include "installer/engine/Installer.h"

#include <limits>

#include "common/Utf8Text.h"
#include "common/FindHandle.h"
#include "common/KernelHandle.h"
#include "common/PathHelpers.h"
#include "common/ReadPropertiesFile.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/FinalPath.h"
#include "installer/engine/InstallerTexts.h"
#include "installer/engine/RemoveEmptiedFolders.h"
#include "installer/engine/UninstallEntry.h"
#include "installer/engine/VerifiedRemoval.h"

namespace {

std::wstring NameOf(const std::wstring& path)
{
    const size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Leafset.properties and its twins Leafset_<ABBR>.properties.
bool IsSettingsFileName(const std::wstring& name)
{
    const std::wstring stem = L"Leafset";
    const std::wstring extension = L".properties";
    if (name.size() < stem.size() + extension.size() ||
        CompareStringOrdinal(name.c_str(), static_cast<int>(stem.size()), stem.c_str(),
                             static_cast<int>(stem.size()), TRUE) != CSTR_EQUAL ||
        CompareStringOrdinal(name.c_str() + name.size() - extension.size(), static_cast<int>(extension.size()),
                             extension.c_str(), static_cast<int>(extension.size()), TRUE) != CSTR_EQUAL)
        return false;
    return name.size() == stem.size() + extension.size() || name[stem.size()] == L'_';
}

bool ReadWholeFile(const std::wstring& path, std::string& bytes)
{
    const CKernelHandle file(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size = {};
    if (!file.IsValid() || !GetFileSizeEx(file.Get(), &size) || size.QuadPart > 16 * 1024 * 1024)
        return false;
    bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    return bytes.empty() ||
           (ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size());
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes)
{
    const CKernelHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file.IsValid() && WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// The copy of a settings file names the copy of its messages file: a later key replaces an earlier
// one. The blank line ends a continuation the file may end with.
bool CopySettings(const std::wstring& source, const std::wstring& target, const std::wstring& messagesName)
{
    std::string bytes;
    if (!ReadWholeFile(source, bytes))
        return false;
    if (!messagesName.empty()) {
        // Settings files are UTF-8: a twin's name may hold any letter.
        bytes += "\r\n\r\nMessagesFile=" + Utf8Text(messagesName) + "\r\n";
    }
    return WriteWholeFile(target, bytes);
}

}  // namespace

std::wstring CInstaller::UninstallCopyFolder() const
{
    const std::wstring record = RecordFolder();
    return record.empty() ? record : record + L"\\Uninstall";
}

bool CInstaller::RunsFromUninstallCopy() const
{
    const std::wstring folder = CanonicalPath(UninstallCopyFolder());
    return !folder.empty() && IsSamePath(CanonicalPath(ParentPath(m_modulePath)), folder);
}

std::vector<CInstaller::CopiedFile> CInstaller::UninstallCopyFiles() const
{
    const std::wstring folder = ParentPath(m_modulePath);
    std::vector<CopiedFile> files = {{m_modulePath, NameOf(m_modulePath), std::wstring()}};
    WIN32_FIND_DATAW found = {};
    const CFindHandle listing(FindFirstFileW(JoinBelow(folder, L"Leafset*.properties").c_str(), &found));
    if (!listing.IsValid())
        return files;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !IsSettingsFileName(found.cFileName))
            continue;
        const std::wstring settings = JoinBelow(folder, found.cFileName);
        PropertyMap map;
        std::wstring messagesName;
        // Each twin's own messages file, under a name of its own, so that twins never share a copy.
        if (ReadPropertiesFile(settings, map) && !map.Get(L"MessagesFile").empty()) {
            messagesName = RemoveExtension(found.cFileName) + L".messages.properties";
            files.push_back({JoinBelow(folder, map.Get(L"MessagesFile")), messagesName, std::wstring()});
        }
        files.push_back({settings, found.cFileName, messagesName});
    } while (FindNextFileW(listing.Get(), &found));
    return files;
}

InstallResult CInstaller::WriteUninstallCopy(const std::vector<CopiedFile>& files)
{
    const std::wstring folder = UninstallCopyFolder();
    InstallResult result = RetryUntilDone([&] { return !folder.empty() && EnsureFolder(folder); },
                                          InstallerText::kCanNotCreate, folder);
    for (auto file = files.begin(); file != files.end() && result == InstallResult::Completed; ++file) {
        const std::wstring target = JoinBelow(folder, file->Name);
        result = RetryUntilDone(
            [&] {
                return !target.empty() && !file->Source.empty() &&
                       (file == files.begin() ? CopyFileW(file->Source.c_str(), target.c_str(), FALSE) != FALSE
                                              : CopySettings(file->Source, target, file->MessagesName)) &&
                       SetFileAttributesW(target.c_str(), 0) != FALSE;
            },
            InstallerText::kCanNotWrite, target);
    }
    if (result == InstallResult::Completed)
        Log(L"Copied the installer and " + std::to_wstring(files.size() - 1) + L" files of it to " + folder);
    return result;
}

InstallResult CInstaller::WriteEntry()
{
    const std::wstring name =
        UninstallEntryKeyName(m_settings.CompanyName, m_settings.ProductName, m_settings.ModelName);
    const std::wstring program = JoinBelow(UninstallCopyFolder(), NameOf(m_modulePath));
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
    values.UninstallString = L"\"" + program + L"\" uninstall";
    values.QuietUninstallString = values.UninstallString + L" quiet";
    const std::wstring key = UninstallEntryKeyPath(m_settings.Administrator, name);
    const InstallResult result = RetryUntilDone(
        [&] { return !program.empty() && WriteUninstallEntry(m_settings.Administrator, name, values); },
        InstallerText::kCanNotWrite, key);
    if (result == InstallResult::Completed)
        Log(L"Wrote the entry " + key);
    return result;
}

InstallResult CInstaller::RemoveEntryAndCopy()
{
    const std::wstring name =
        UninstallEntryKeyName(m_settings.CompanyName, m_settings.ProductName, m_settings.ModelName);
    const std::wstring key = UninstallEntryKeyPath(m_settings.Administrator, name);
    bool existed = false;
    InstallResult result = RetryUntilDone(
        [&] { return DeleteUninstallEntry(m_settings.Administrator, name, existed); }, InstallerText::kCanNotDelete,
        key);
    if (result != InstallResult::Completed)
        return result;
    if (existed)
        Log(L"Deleted the entry " + key);
    if (!m_hasInstalledList || m_installedList.UninstallCopy.empty())
        return InstallResult::Completed;

    const std::wstring folder = UninstallCopyFolder();
    const std::wstring root = CanonicalPath(folder);
    const std::wstring realRoot = FinalPathOf(root);
    for (const std::wstring& file : m_installedList.UninstallCopy) {
        result = RetryUntilDone(
            [&] { return RemoveVerified(root, realRoot, file, RemovalKind::File) != RemovalOutcome::Failed; },
            InstallerText::kCanNotDelete, JoinBelow(folder, file));
        if (result != InstallResult::Completed)
            return result;
    }
    RemoveEmptiedFolders(folder, RecordFolder());
    Log(L"Deleted the copy of the installer in " + folder);
    return InstallResult::Completed;
}
