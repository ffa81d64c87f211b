#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/FormatText.h"
#include "common/MessageCatalog.h"
#include "installer/engine/FileList.h"
#include "installer/engine/InstallResult.h"
#include "installer/engine/InstallerCallback.h"
#include "installer/engine/InstallerFolders.h"
#include "installer/engine/InstallerLocations.h"
#include "installer/engine/InstallerSettings.h"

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

    const InstallerSettings& GetSettings() const { return m_settings; }
    std::wstring GetModulePath() const { return m_modulePath; }
    std::wstring GetDestinationDirectory() const { return m_destinationDirectory; }
    bool IsInstalled() const { return m_installed; }
    int32_t GetInstalledVersion() const { return m_installedVersion; }
    uint64_t GetTotalSize() const { return m_totalSize; }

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
    struct ShortcutPlace {
        std::wstring Folder;  // the special folder
        std::wstring Name;    // the shortcut file below it, possibly with folder levels
    };

    std::wstring Folder(InstallerFolder folder) const;
    // The shortcuts these settings make, desktop first; none without a ShortcutFile.
    std::vector<ShortcutPlace> ShortcutPlaces() const;
    std::wstring RecordFolder() const;
    std::wstring ShortcutTarget() const;

    // Shows `format` and the caption "Error", both translated, with the placeholders filled;
    // returns the button pressed.
    int ReportError(const std::wstring& format, const std::vector<FormatArgument>& arguments,
                    UINT type) const;
    // Runs `action` until it succeeds, asking after each failure with a retry box; Cancelled when
    // the user does not retry. It runs for every entry of a tree, so the box's text is put
    // together only when a box is shown.
    template <typename Action>
    InstallResult RetryUntilDone(const Action& action, const wchar_t* format,
                                 std::initializer_list<std::reference_wrapper<const std::wstring>>
                                     paths) const
    {
        while (!action()) {
            const std::vector<FormatArgument> arguments(paths.begin(), paths.end());
            if (ReportError(format, arguments, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
                return InstallResult::Cancelled;
        }
        return InstallResult::Completed;
    }

    const CInstallerLocations& m_locations;
    std::wstring m_modulePath;
    InstallerSettings m_settings;
    uint64_t m_totalSize = 0;
    bool m_installed = false;
    std::wstring m_destinationDirectory;
    std::wstring m_installedManualName;
    int32_t m_installedVersion = 0;
    uint64_t m_installedTotalSize = 0;
    CMessageCatalog m_catalog;
    CInstallerCallback* m_callback = nullptr;
};
