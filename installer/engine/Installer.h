#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/FormatText.h"
#include "common/MessageCatalog.h"
#include "installer/engine/FileList.h"
#include "installer/engine/InstallResult.h"
#include "installer/engine/InstalledList.h"
#include "installer/engine/InstallerCallback.h"
#include "installer/engine/InstallerFolders.h"
#include "installer/engine/InstallerLocations.h"
#include "installer/engine/InstallerSettings.h"
#include "installer/engine/RunLog.h"

// The installer's engine: settings, installation record and message catalog, and the install and
// uninstall procedures. Its members are defined by part: Installer.cpp (loading, texts, error
// boxes), InstallerFileTree.cpp (listing, copying, deleting trees), InstallerRecord.cpp (the record
// and the list of what was installed), InstallerShortcuts.cpp, InstallerUninstallCopy.cpp (the
// copy of the installer beside the record and the entry in the system's list of installed
// programs), InstallerInstall.cpp and InstallerUninstall.cpp (the two procedures). Loaded once on
// the main thread; the procedures run on one worker thread and reach the user only through the
// callback, and their steps go to the log when one is lent.
class CInstaller {
public:
    CInstaller();
    explicit CInstaller(const CInstallerLocations& locations);

    // The program path, the settings, the messages file, the installation record; false at the
    // first that fails. Shows nothing.
    bool Load();
    // The program path and the settings: on the medium the file for the user's language; in the copy
    // beside the record and in its temporary copies only the one file they were given.
    bool LoadSettings();
    bool LoadMessages();
    bool ReadRecord();

    // True when this program is the copy an installation put beside its record (UninstallEntry),
    // however the path it was started by is spelled.
    bool RunsFromUninstallCopy() const;
    // The names of that copy's files, as the record's list gives them.
    std::vector<std::wstring> UninstallCopyNames() const { return m_installedList.UninstallCopy; }
    std::wstring UninstallCopyFolder() const;
    // True while the copy's settings are there: a removal that stopped before its last steps left it.
    bool UninstallCopyRemains() const;

    // The manual a removal takes, by its InstallDirectory (the entry of each manual names its own);
    // by default the one of the settings. Set before Load.
    void ChooseManual(const std::wstring& installDirectory) { m_chosenManual = installDirectory; }

    void SetCallback(CInstallerCallback* callback);
    // The log of the run's steps, lent for the engine's life; none by default.
    void SetLog(const CRunLog* log);
    void Log(const std::wstring& line) const;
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

    // Each logs its result.
    InstallResult Install();
    InstallResult Uninstall();

    // The steps the procedures are built from.
    InstallResult EnumerateTree(const std::wstring& root, const std::wstring& relative, FileList& list);
    // Adds to `installed` the folders it created and the files it copied. It takes `list` over, so
    // that a caller who moves it in holds each path once: in the list until the entry is made, then
    // in `installed`.
    InstallResult CopyTree(const std::wstring& sourceRoot, FileList list,
                           const std::wstring& destinationRoot, std::vector<InstalledEntry>& installed);
    // Deletes each entry only where it is what the list says and really lies below `root`
    // (VerifiedRemoval.h); a folder that still holds something stays without a word.
    InstallResult DeleteTree(const std::wstring& root, const std::vector<const InstalledEntry*>& entries);
    // The entries to delete in one manual folder, held where the record's list (or the folder's
    // listing) holds them, every folder before what it holds: walked backwards.
    static std::vector<const InstalledEntry*> DeletionOrder(const std::vector<InstalledEntry>& entries);
    bool EnsureFolder(const std::wstring& path) const;
    InstallResult WriteRecord();
    InstallResult MakeShortcut(const std::wstring& link, const std::wstring& target);
    // Deletes the shortcut only when it is a shell link really below `folder`.
    InstallResult RemoveShortcut(const std::wstring& folder, const std::wstring& name);

private:
    bool ReadSettingsFile(const std::wstring& file, bool& readable);
    InstallResult InstallSteps();
    InstallResult UninstallSteps();

    struct ShortcutPlace {
        InstalledKind Kind;
        std::wstring Folder;  // the special folder
        std::wstring Name;    // the shortcut file below it, possibly with folder levels
    };

    std::wstring Folder(InstallerFolder folder) const;
    std::wstring ShortcutFolder(InstalledKind kind) const;
    // The shortcuts these settings make, desktop first; none without a ShortcutFile.
    std::vector<ShortcutPlace> ShortcutPlaces() const;
    std::wstring RecordFolder() const;
    std::wstring InstalledListFile() const;
    // Empty text when the record folder is absent or a plain folder of ours: no link anywhere from
    // the application-data folder down, and for all users an access list that keeps other users out
    // (RecordFolderAccess.h). Otherwise why not, for the log. (An Uninstall folder that became a
    // link only keeps the removal out of it.)
    std::wstring RecordFolderProblem() const;
    // Makes the record folder, with its access list for all users; false when it is no plain
    // folder of ours afterwards.
    bool MakeRecordFolder() const;
    // True when `folder` (the record folder or one in it) is absent or a plain folder at its place
    // below the application-data folder (RemovalGuard.h, IsPlainFolderOnItsPath).
    bool IsPlainBelowRecordBase(const std::wstring& folder) const;
    // The list to write after an installation: `merged` holds this one's entries, to which those
    // of the list on disk that are still there are added.
    InstalledList MergedInstalledList(InstalledList merged) const;
    // The record's section with these values, and a section for each recorded manual.
    InstallResult WriteRecordFile(const std::wstring& file, const std::wstring& manualName, int32_t version,
                                  uint64_t totalSize);
    // The manual folders to empty at removal with what to delete in each; Failed after "No
    // destination." when one of them may not be touched.
    struct ManualRemoval {
        std::wstring Folder;  // canonical
        const InstalledManual* Recorded = nullptr;  // its entries in the record's list; null: none listed
        std::vector<InstalledEntry> Listed;         // without a list, what the folder itself holds
    };
    InstallResult PlanRemoval(std::vector<ManualRemoval>& plan) const;

    // Each manual of a record (a language of the product, in its own InstallDirectory) has a section
    // of its own in the record and an entry of its own; a removal takes the chosen one, and the
    // record, the copy and the list go with the last.
    struct RecordedManual {
        std::wstring Folder;  // InstallDirectory as the settings gave it
        std::wstring ManualName;
        int32_t Version = 0;
        uint64_t TotalSize = 0;
        std::wstring DesktopShortcut;  // the shortcut names it made; empty: none
        std::wstring StartMenuShortcut;
        bool Entry = false;
    };
    // Reads the sections; a record of earlier installers, which has none, holds all its manuals
    // as one. False when a section is not valid.
    bool ReadRecordedManuals(const std::wstring& file);
    // This installation's manual in the record's sections, replacing an earlier one of its folder.
    void RecordThisManual();
    bool WriteRecordedManuals(const std::wstring& file) const;
    // The chosen manual, and every earlier version of it (a manual of the same name) in another
    // folder.
    bool IsChosen(size_t index) const;
    bool IsChosenFolder(const std::wstring& folder) const;
    // True when the removal takes the chosen manual and leaves others recorded.
    bool RemovesOneOfSeveral() const;
    // What goes of the record for the chosen manual when others stay: its entry, its lines of the
    // list and its section.
    InstallResult ForgetChosenManual(const std::vector<ShortcutPlace>& removedShortcuts);
    // The chosen manual's shortcuts that no other recorded manual made under the same name.
    std::vector<ShortcutPlace> ChosenManualShortcuts() const;
    std::wstring RecordFile() const;
    std::wstring EntryKeyName(const std::wstring& folder) const;
    std::wstring ShortcutTarget() const;
    // Failed, after "Can not create" with the path, when a path of the manual folder, of a file in
    // it (by `list`), of the shortcut target or of a shortcut is too long for the file functions.
    InstallResult CheckPathsFit(const std::wstring& manualFolder, const FileList& list);

    // Progress reaches the user interface only when it moves: each report is a synchronous round
    // trip to the window thread, and most entries of a large tree leave the percentage as it was.
    // A procedure's first report (0) and its final 100 are always sent.
    void StartProgress();
    void ReportProgress(int percent);
    void FinishProgress();

    // A file of the copy beside the record: the program, the removal's side art, the messages file,
    // or the settings file, which then gets Keys (lines that replace those of the same key) naming
    // the copies of the others.
    struct CopiedFile {
        std::wstring Source;
        std::wstring Name;
        std::wstring Keys;
        bool Optional = false;  // one that cannot be copied is left out and logged
    };
    // The program, the side art and the messages file of the settings this run read, and those
    // settings under the one name the copy reads, with its paths turned to the copies.
    std::vector<CopiedFile> UninstallCopyFiles() const;
    InstallResult WriteUninstallCopy(const std::vector<CopiedFile>& files);
    InstallResult WriteEntry();
    // What a removal needs to run again goes last and together: the copy's files and the record's
    // are all opened for deletion first, then the entry goes, then they do. A failure before that
    // leaves every one of them.
    InstallResult RemoveRecordEntryAndCopy();
    // The entry of each recorded manual, and the one entry earlier installers made for all.
    InstallResult RemoveEntry();

    // Shows `format` and the caption "Error", both translated, with the placeholders filled, and
    // logs it with the answer; returns the button pressed.
    int ReportError(const std::wstring& format, const std::vector<FormatArgument>& arguments,
                    UINT type) const;
    // Runs `action` until it succeeds, asking after each failure with a retry box; Cancelled when
    // the user does not retry. It runs for every entry of a tree, so the box's text is put
    // together only when a box is shown.
    template <typename Action, typename... Paths>
    InstallResult RetryUntilDone(const Action& action, const wchar_t* format, const Paths&... paths) const
    {
        while (!action()) {
            if (ReportError(format, {FormatArgument(paths)...}, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
                return InstallResult::Cancelled;
        }
        return InstallResult::Completed;
    }

    const CInstallerLocations& m_locations;
    std::wstring m_modulePath;
    std::wstring m_settingsFile;
    InstallerSettings m_settings;
    uint64_t m_totalSize = 0;
    bool m_installed = false;
    std::wstring m_destinationDirectory;
    std::wstring m_installedManualName;
    int32_t m_installedVersion = 0;
    uint64_t m_installedTotalSize = 0;
    // What the record's list says was installed; none for a record made before lists were kept.
    bool m_hasInstalledList = false;
    InstalledList m_installedList;
    // What the running installation put on the PC so far.
    InstalledList m_justInstalled;
    std::vector<RecordedManual> m_recordedManuals;
    bool m_manualsOfTheirOwn = false;  // the record has a section per manual
    std::wstring m_chosenManual;
    int m_chosen = -1;  // the chosen manual in m_recordedManuals; -1: none recorded
    CMessageCatalog m_catalog;
    CInstallerCallback* m_callback = nullptr;
    const CRunLog* m_log = nullptr;
    static constexpr int kNoProgressYet = -1;
    int m_reportedPercent = kNoProgressYet;
};
