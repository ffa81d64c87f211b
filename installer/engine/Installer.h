#pragma once

#include <cstdint>
#include <string>

#include "common/MessageCatalog.h"
#include "installer/engine/FileList.h"
#include "installer/engine/InstallResult.h"
#include "installer/engine/InstallerCallback.h"
#include "installer/engine/InstallerLocations.h"

// The installer's engine: settings, installation record and message catalog, and the install and
// uninstall procedures. Loaded once on the main thread; the procedures run on one worker thread and
// reach the user only through the callback.
class CInstaller {
public:
    CInstaller();
    explicit CInstaller(const CInstallerLocations& locations);

    // The program path, the settings, the messages file, the installation record; false at the
    // first that fails. Shows nothing.
    bool Load();
    bool LoadSettings();
    bool LoadMessages();
    bool ReadRecord();

    void SetCallback(CInstallerCallback* callback);
    std::wstring Translate(const std::wstring& text) const;
    std::wstring SpecialFolder(int csidl) const;

    std::wstring GetInstalledManualName() const;
    uint64_t GetInstalledTotalSize() const;

    InstallResult Install();
    InstallResult Uninstall();

    // The steps the procedures are built from.
    InstallResult EnumerateTree(const std::wstring& root, const std::wstring& relative, FileList& list);
    InstallResult CopyTree(const std::wstring& sourceRoot, const FileList& list,
                           const std::wstring& destinationRoot);
    InstallResult DeleteTree(const std::wstring& root, const FileList& list);
    bool EnsureFolder(const std::wstring& path) const;
    InstallResult WriteRecord();
    InstallResult DeleteRecord();
    InstallResult MakeShortcut(const std::wstring& link, const std::wstring& target);
    InstallResult RemoveShortcut(const std::wstring& folder, const std::wstring& name);

private:
    const CInstallerLocations& m_locations;
    CMessageCatalog m_catalog;
    CInstallerCallback* m_callback = nullptr;
};
