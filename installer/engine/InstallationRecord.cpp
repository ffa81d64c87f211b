/*
 * Keeps the record of an installation in an INI file, in a folder built from the company, product
 * and model names of the settings. Reading fills the engine's fields about what is installed;
 * writing and deleting change the file first and those fields only once every file step has
 * succeeded. The settings must therefore be loaded before any of this runs, and a cancelled step
 * leaves the fields as they were.
 */
#include "installer/engine/Installer.h"

#include "common/PathHelpers.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/IniFile.h"
#include "installer/engine/RemoveEmptiedFolders.h"

namespace {

const wchar_t kSection[] = L"Install";
const wchar_t kRecordFile[] = L"Registry.ini";

}  // namespace

std::wstring CInstaller::RecordFolder() const
{
    const std::wstring company =
        JoinBelow(Folder(InstallerFolder::RecordBase), m_settings.CompanyName);
    return JoinBelow(JoinBelow(company, m_settings.ProductName), m_settings.ModelName);
}

bool CInstaller::ReadRecord()
{
    const std::wstring file = JoinBelow(RecordFolder(), kRecordFile);
    m_destinationDirectory = ReadIniString(kSection, L"DestinationDirectory", std::wstring(), file);
    m_installedManualName = ReadIniString(kSection, L"ManualName", std::wstring(), file);
    m_installedVersion = ReadIniInt(kSection, L"Version", 0, file);
    m_installedTotalSize = ReadIniUInt64(kSection, L"TotalSize", 0, file);

    // The destination alone decides whether something is installed. A record with a destination
    // but, say, Version 0 still sets m_installed, yet the result is false, and Load fails with it.
    if (!m_destinationDirectory.empty()) {
        m_installed = true;
        return !m_installedManualName.empty() && m_installedVersion > 0 &&
               m_installedTotalSize != 0;
    }
    m_installed = false;
    // Without a record the default folder is the destination, and this counts as success: a first
    // installation starts here.
    m_destinationDirectory = Folder(InstallerFolder::DefaultDestination);
    return true;
}

InstallResult CInstaller::WriteRecord()
{
    if (!m_settings.NotRegister) {
        const std::wstring folder = RecordFolder();
        // The folder has to exist first, because the profile functions create a missing file but
        // not a missing folder.
        InstallResult result = RetryUntilDone([&] { return EnsureFolder(folder); },
                                              L"Can not create \"%s\".", {folder});
        if (result != InstallResult::Completed)
            return result;

        const std::wstring file = JoinBelow(folder, kRecordFile);
        // Each value is a step of its own, so a retry repeats only the write that failed.
        // Cancelling at a later one leaves the earlier values in the file.
        const std::function<bool()> writes[] = {
            [&] {
                return WriteIniString(kSection, L"DestinationDirectory", m_destinationDirectory,
                                      file);
            },
            [&] { return WriteIniString(kSection, L"ManualName", m_settings.ManualName, file); },
            [&] { return WriteIniInt(kSection, L"Version", m_settings.Version, file); },
            [&] { return WriteIniUInt64(kSection, L"TotalSize", m_totalSize, file); },
        };
        for (const auto& write : writes) {
            result = RetryUntilDone(write, L"Can not write \"%s\".", {file});
            if (result != InstallResult::Completed)
                return result;
        }
    }

    // Reached with NotRegister too: the engine then counts the manual as installed although no
    // record was written.
    m_installed = true;
    m_installedManualName = m_settings.ManualName;
    m_installedVersion = m_settings.Version;
    m_installedTotalSize = m_totalSize;
    return InstallResult::Completed;
}

InstallResult CInstaller::DeleteRecord()
{
    const std::wstring base = Folder(InstallerFolder::RecordBase);
    const std::wstring folder = RecordFolder();
    const std::wstring file = JoinBelow(folder, kRecordFile);
    // A record file that is already gone is no error, so a removal can be repeated. The file goes
    // before its folders, which could not be empty while it is there.
    if (FileExists(file)) {
        const InstallResult result = RetryUntilDone(
            [&] { return DeleteFileW(file.c_str()) != FALSE; }, L"Can not delete \"%s\".", {file});
        if (result != InstallResult::Completed)
            return result;
    }
    RemoveEmptiedFolders(folder, base);

    m_installed = false;
    m_installedManualName.clear();
    m_installedVersion = 0;
    m_installedTotalSize = 0;
    return InstallResult::Completed;
}
