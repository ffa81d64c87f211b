/*
 * Checks the settings files beside an installer by putting them through the installer's own
 * reader, key rules and listing step, so the report says what installing would do. CheckInstaller
 * finds the files and CheckSettingsFile takes each through its checks, gathering the results in
 * one InstallerSettingsFile. The order matters: the settings are read first, then the source tree
 * is listed, and only then is the manual's folder judged, since the path lengths need the deepest
 * entry of that listing. CSettingsCheck holds the open source and the report for the checks of
 * single values and words their messages.
 */
#include "checker/CheckInstaller.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "checker/CheckInstalledDepth.h"
#include "checker/CheckPicture.h"
#include "checker/CheckedFile.h"
#include "checker/PropertiesSource.h"
#include "checker/TwinCode.h"
#include "common/ForEachFolderEntry.h"
#include "common/FormatText.h"
#include "common/NumberConversion.h"
#include "common/PathHelpers.h"
#include "installer/contract/InstallerContract.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/Installer.h"
#include "installer/engine/InstallerFolders.h"
#include "installer/engine/InstallerPathRules.h"
#include "installer/engine/InstallerSettingKeys.h"
#include "installer/engine/InstallerTexts.h"
#include "installer/engine/RemovalGuard.h"

namespace {

// The keys the installer reads, from its own list.
const std::vector<std::wstring>& SettingsKeys()
{
    // Built once, on the first call, and kept for the whole run, so callers may hold the
    // reference.
    static const std::vector<std::wstring> names = PlainKeyNames(InstallerContract());
    return names;
}

// Ends the messages about values that make the whole file invalid; warnings and the errors about
// folders do not carry it.
const std::wstring kFails = L": " + InstallerContract().FailedLoad;

// The text field a key fills; null for a key of another kind.
std::wstring InstallerSettings::* const* TextField(const InstallerSettingKey& key)
{
    // The result points at the member pointer inside `key`, so callers dereference twice
    // (settings.**text) and must not keep it longer than the key.
    return std::get_if<std::wstring InstallerSettings::*>(&key.Field);
}

// Hears the listing step of the engine: the message it would show instead of showing it.
class CListingCallback : public CInstallerCallback {
public:
    int ShowMessage(const std::wstring& text, const std::wstring&, UINT) override
    {
        // Only the last message is kept; CheckSourceTree quotes it when the listing does not
        // complete.
        m_message = text;
        // Answers as a user who cancels would, so the check never waits for anybody.
        return IDCANCEL;
    }
    void SetProgress(int) override {}
    HRESULT CreateShortcut(const std::wstring&, const std::wstring&) override { return E_NOTIMPL; }

    const std::wstring& Message() const { return m_message; }

private:
    std::wstring m_message;
};

// Lives only inside CheckSettingsFile: it keeps references to the source, the name and the report,
// so all three must outlive it.
class CSettingsCheck {
public:
    CSettingsCheck(const CPropertiesSource& source, const std::wstring& name, CCheckReport& report)
        : m_source(source), m_name(name), m_report(report)
    {
    }

    // Says which value made ReadInstallerSettings refuse the file: the required texts that are not
    // set, then the required numbers, then each text its rule refuses.
    void ExplainInvalid(const InstallerSettings& settings)
    {
        // Three passes over the same keys keep the report in a fixed order: missing texts, then
        // numbers, then refused texts.
        for (const InstallerSettingKey& key : InstallerSettingKeys()) {
            const auto* text = TextField(key);
            if (IsRequired(key.Description) && text != nullptr && (settings.**text).empty())
                MissingOrEmpty(key.Description.Name);
        }
        for (const InstallerSettingKey& key : InstallerSettingKeys()) {
            if (!IsRequired(key.Description))
                continue;
            // A signed number is refused at 0 and below, and its sign picks the message: -3 is
            // told that it must be greater than 0, while 0 still needs its cause found from the
            // raw value.
            if (const auto* whole = std::get_if<int32_t InstallerSettings::*>(&key.Field); whole && settings.**whole <= 0)
                ExplainNumber(key.Description.Name, settings.**whole < 0);
            // An unsigned number can't show a minus sign here, so 0 is its one refused value and
            // `negative` is always false.
            if (const auto* bytes = std::get_if<uint64_t InstallerSettings::*>(&key.Field); bytes && settings.**bytes == 0)
                ExplainNumber(key.Description.Name, false);
        }
        // This pass also takes texts that are not required. An empty text is skipped: if it is
        // required, the first pass has reported it already.
        for (const InstallerSettingKey& key : InstallerSettingKeys()) {
            const auto* text = TextField(key);
            if (text == nullptr || key.Problem == nullptr)
                continue;
            const std::wstring& value = settings.**text;
            const std::wstring problem = value.empty() ? std::wstring() : key.Problem(value);
            if (!problem.empty())
                Error(key.Description.Name,
                      std::wstring(key.Description.Name) + L" " + Quoted(value) + L" " + problem + kFails);
        }
    }

    // A truth value other than "true" or "false" falls back to the key's default.
    void CheckTruthValue(const std::wstring& key, bool taken)
    {
        // The comparison is exact, so "True" or "true" with a blank after it is warned about too.
        // `taken` is the value the settings hold after reading; a key that is absent gets no
        // warning.
        std::wstring value;
        if (!m_source.Map().Find(key, value) || value == L"true" || value == L"false")
            return;
        m_report.Add(m_name, m_source.LineOf(key), Severity::Warning,
                     key + L" is neither 'true' nor 'false': " + Quoted(value) +
                         L" is read as " + (taken ? L"true" : L"false"));
    }

    // The reader cuts a value at ';' and keeps the blanks before it: a text that holds a ';' loses
    // its end, and one followed by a comment keeps blanks that go into names and labels.
    void CheckTextValue(const std::wstring& key)
    {
        std::wstring value;
        const std::wstring piece = m_source.TextOf(key);
        // The search starts after '=' in the raw line. In "Key=Harbour ; draft" the '=' is at 3
        // and the mark at 12, so `after` becomes "; draft". Without a '=', npos + 1 wraps to 0 and
        // the whole piece is searched.
        const size_t mark = piece.find(L';', piece.find(L'=') + 1);
        if (!m_source.Map().Find(key, value) || mark == std::wstring::npos)
            return;
        const std::wstring after = piece.substr(mark);
        // Blanks are tested first, so a line gets one warning at most: "Harbour ; draft" is told
        // about the blank, "Harbour;draft" about the lost end. A bare ';' at the end with nothing
        // but blanks behind it loses nothing and stays silent.
        if (!value.empty() && (value.back() == L' ' || value.back() == L'\t'))
            Add(key, Severity::Warning,
                key + L" is read as " + Quoted(value) + L": the blanks before the comment " + Quoted(after) +
                    L" belong to the value; remove them");
        else if (after.find_first_not_of(L"; \t\r") != std::wstring::npos)
            Add(key, Severity::Warning,
                key + L" is read as " + Quoted(value) + L": ';' starts a comment, so " + Quoted(after) +
                    L" is left out");
    }

    // The default is true, and the programs run with the rights of the user who started them.
    void CheckAdministrator(bool administrator)
    {
        if (!administrator)
            return;
        // `value` itself is not used; the lookup only decides whether the message says that the
        // key is set or that it is missing.
        std::wstring value;
        Add(L"Administrator", Severity::Warning,
            std::wstring(m_source.Map().Find(L"Administrator", value) ? L"Administrator is true"
                                                                       : L"Administrator is missing, so it is true") +
                L": the manual and its shortcuts go to the all-users folders (Program Files, the common "
                L"desktop and Start menu), which a standard user cannot write; the "
                L"installer runs as the user who starts it, so installing fails for standard users. Set "
                L"Administrator=false to install for the current user");
    }

    void Error(const std::wstring& key, const std::wstring& text)
    {
        m_report.Add(m_name, m_source.LineOf(key), Severity::Error, text);
    }
    void Add(const std::wstring& key, Severity level, const std::wstring& text)
    {
        m_report.Add(m_name, m_source.LineOf(key), level, text);
    }

private:
    void MissingOrEmpty(const std::wstring& key)
    {
        std::wstring value;
        // 0 means that no line looks like a misspelling of the key. Otherwise the error goes to
        // that line, where the correction is needed, but only when the key itself is absent.
        const size_t misspelt = MisspellingLine(m_source, key, SettingsKeys());
        if (m_source.Map().Find(key, value))
            Error(key, key + L" is empty" + kFails);
        else if (misspelt != 0)
            m_report.Add(m_name, misspelt, Severity::Error, key + L" is missing (this line's key is not it)" + kFails);
        else
            Error(key, key + L" is missing" + kFails);
    }

    // The conversion gave its fallback (or, for Version, a negative number): say why in words.
    void ExplainNumber(const std::wstring& key, bool negative)
    {
        std::wstring value;
        // An absent or empty value is no number problem, so it gets the same wording as a missing
        // text.
        if (!m_source.Map().Find(key, value) || value.empty()) {
            MissingOrEmpty(key);
            return;
        }
        if (negative) {
            Error(key, key + L" must be greater than 0: " + Quoted(value) + kFails);
            return;
        }
        // Cuts blanks at the end only: from "500 ; MB" the reader gives "500 " and `number`
        // becomes "500". A value of blanks alone has no last character to find and stays as it is.
        const size_t digits = value.find_last_not_of(L" \t");
        const std::wstring number = digits == std::wstring::npos ? value : value.substr(0, digits + 1);
        // Needs at least one '0' and nothing but zeros and blanks, so "0" and "00" count. Without
        // the first test a value of blanks alone would be called 0.
        const bool zero = value.find(L'0') != std::wstring::npos &&
                          value.find_first_not_of(L" \t0") == std::wstring::npos;
        if (zero) {
            Error(key, key + L" is 0, which counts as not set" + kFails);
        } else if (number != value && ParseUInt64(number, 0) != 0 &&
                   m_source.TextOf(key).find(L';') != std::wstring::npos) {
            // Reached when the number is good once its blanks are cut and the line has a ';': then
            // the comment is the cause, and the message says so instead of calling "500 " merely
            // wrong.
            Error(key, key + L" is not a plain number: " + Quoted(value) +
                           L" (a comment after the value keeps the blank before ';')" + kFails);
        } else {
            Error(key, key + L" is not a plain number: " + Quoted(value) + kFails);
        }
    }

    const CPropertiesSource& m_source;
    const std::wstring& m_name;
    CCheckReport& m_report;
};

// Runs the engine's own listing over the medium and fills SourceListed, DeepestEntry, FileCount
// and ManualSize, which CheckManualFolder and the end of CheckSettingsFile read afterwards.
void CheckSourceTree(const std::wstring& folder, CSettingsCheck& check, InstallerSettingsFile& file)
{
    const InstallerSettings& settings = file.Settings;
    const std::wstring source = JoinBelow(folder, settings.SourceDirectory);
    CInstaller installer;
    CListingCallback callback;
    installer.SetCallback(&callback);
    FileList list;
    if (installer.EnumerateTree(source, L".", list) != InstallResult::Completed) {
        check.Error(L"SourceDirectory", L"SourceDirectory " + Quoted(settings.SourceDirectory) +
                                            L" cannot be listed: installing would say \"" +
                                            callback.Message() + L"\"");
        return;
    }
    // Set before the size is tested, so a tree that lists but holds no bytes still has its path
    // lengths checked.
    file.SourceListed = true;
    for (const FileEntry& entry : list) {
        // Folders count as well as files, because installing creates both. Of several entries with
        // the same length the first one stays.
        if (entry.RelativePath.size() > file.DeepestEntry.size())
            file.DeepestEntry = entry.RelativePath;
        if (!entry.IsFolder()) {
            ++file.FileCount;
            file.ManualSize += entry.Size;
        }
    }
    // True for a tree without files and also for one whose files are all empty.
    if (file.ManualSize == 0) {
        check.Error(L"SourceDirectory", L"SourceDirectory " + Quoted(settings.SourceDirectory) +
                                            L" holds no bytes: installing would stop with \"" +
                                            FormatText(InstallerText::kCanNotRead, {source}) +
                                            L"\", since a record of no bytes could never be removed");
        return;
    }
    // 0 counts as not set and is passed over. With 1500 bytes of manual, 1000 gives this warning;
    // 1500 or more gives the note at the end of CheckSettingsFile instead.
    if (settings.RequireSpace != 0 && settings.RequireSpace < file.ManualSize)
        check.Add(L"RequireSpace", Severity::Warning,
                  L"RequireSpace (" + std::to_wstring(settings.RequireSpace) +
                      L" bytes) is less than the manual's " + std::to_wstring(file.ManualSize) +
                      L" bytes: a drive that passes the check may still fill up");

    if (settings.ShortcutFile.empty()) {
        if (!settings.DesktopShortcutName.empty() || !settings.StartMenuShortcutName.empty())
            check.Add(L"ShortcutFile", Severity::Info,
                      L"ShortcutFile is not set, so no shortcut is made although shortcut names are");
        return;
    }
    // Looks for the file in the source tree on the medium, since nothing is installed yet. An
    // empty join result is treated like a file that is not there.
    const std::wstring target = JoinBelow(source, settings.ShortcutFile);
    if (target.empty() || !FileExists(target))
        check.Error(L"ShortcutFile", L"ShortcutFile " + Quoted(settings.ShortcutFile) +
                                         L" is not in the source tree: the shortcuts would point "
                                         L"at nothing");
}

std::wstring DestinationName(const InstallerSettings& settings)
{
    return settings.Administrator ? L"Program Files" : L"the user's Documents";
}

// An InstallDirectory with a drive is taken as it is; any other is joined below the destination.
bool HasDrive(const std::wstring& folder)
{
    // "D:\Atlas" has a drive, "Atlas" has none. The length test comes first so that a one-letter
    // name is not read past its end.
    return folder.size() > 1 && folder[1] == L':';
}

// Where the manual goes, as the report names it: a full path as it is; a relative one, joined below
// the destination into `manualFolder` (both canonical; empty when not known), with its '.' and '..'
// resolved, or, when they climb out of the destination, by where it leads on this PC.
std::wstring DestinationText(const InstallerSettings& settings, const std::wstring& destination,
                             const std::wstring& manualFolder)
{
    const std::wstring& folder = settings.InstallDirectory;
    if (HasDrive(folder))
        return folder;
    // Without a canonical folder the text is shown as written, dots included.
    if (manualFolder.empty())
        return DestinationName(settings) + L"\\" + folder;
    if (!IsSameOrBelow(manualFolder, destination))
        return manualFolder + L" (outside " + DestinationName(settings) + L")";
    // With C:\Program Files (16 characters) and C:\Program Files\Atlas, `names` is "\Atlas" and
    // the report shows "Program Files\Atlas". It is empty when both folders are the same, and
    // lacks its backslash when the destination ends in one, as a drive's root does; then one is
    // put in.
    const std::wstring names = manualFolder.substr(destination.size());
    return DestinationName(settings) + (names.empty() || names.front() == L'\\' ? names : L"\\" + names);
}

// A relative InstallDirectory must stay below its destination, uninstalling must be able to remove
// the folder it names, and every path the installation makes there must fit the installer's limit.
void CheckManualFolder(CSettingsCheck& check, InstallerSettingsFile& file, CCheckReport& report)
{
    const InstallerSettings& settings = file.Settings;
    const CInstallerLocations& locations = SystemLocations();
    const std::wstring special =
        locations.SpecialFolder(FolderCsidl(InstallerFolder::DefaultDestination, settings.Administrator));
    // Both folders are made canonical before they are compared or cut by length; `special` is kept
    // as the text to show when there is no canonical manual folder.
    const std::wstring destination = CanonicalPath(special);
    const std::wstring manualFolder = CanonicalPath(JoinBelow(destination, settings.InstallDirectory));
    // Replaces the provisional text that CheckSettingsFile has set, now that the real folders are
    // known.
    file.Destination = DestinationText(settings, destination, manualFolder);
    const bool removable = IsRemovableManualFolder(manualFolder, destination, InstallerKnownFolders(locations));
    // "..\Atlas" below C:\Program Files leads to C:\Atlas and is an error here. A path with a
    // drive may lie outside the destination and only has to be removable. One error covers a
    // folder that both climbs out and can't be removed.
    if (!HasDrive(settings.InstallDirectory) && !manualFolder.empty() && !IsSameOrBelow(manualFolder, destination)) {
        check.Error(L"InstallDirectory",
                    L"InstallDirectory " + Quoted(settings.InstallDirectory) + L" climbs out of " +
                        DestinationName(settings) + L": here it puts the manual in " + Quoted(manualFolder) +
                        L", so installing would write outside " + DestinationName(settings) +
                        (removable ? L"" : L", into a folder uninstalling refuses to remove"));
    } else if (!removable) {
        check.Error(L"InstallDirectory",
                    L"InstallDirectory " + Quoted(settings.InstallDirectory) + L" puts the manual in " +
                        Quoted(manualFolder.empty() ? special : manualFolder) +
                        L", a folder uninstalling refuses to remove");
    }
    // Path lengths need the deepest entry of the source tree and a known folder to put it in.
    if (!file.SourceListed || manualFolder.empty())
        return;
    // A full path's length is the same on every PC; a relative folder's paths grow with the
    // destination's.
    if (HasDrive(settings.InstallDirectory)) {
        // The empty destination marks a full path: lengths are checked against the limits as they
        // are, and file.Depth keeps its default.
        CheckInstalledDepth(file, std::wstring(), manualFolder, report);
    } else if (IsSameOrBelow(manualFolder, destination)) {
        // Cuts the destination and the separator, so C:\Program Files\Atlas gives "Atlas", or
        // nothing when the manual goes straight into the destination. A folder that climbs out
        // gets no depth, as it has no part below the destination.
        std::wstring below = manualFolder.substr(destination.size());
        if (!below.empty() && below.front() == L'\\')
            below.erase(0, 1);
        file.Depth = CheckInstalledDepth(file, destination, below, report);
    }
}

InstallerSettingsFile CheckSettingsFile(const std::wstring& medium, const std::wstring& path,
                                        CCheckReport& report)
{
    InstallerSettingsFile file;
    file.Name = MediumRelativeName(medium, path);
    // Comes before the file is opened, so it is reported even for a file that can't be read.
    ReportTwinCode(file.Name, report);
    CPropertiesSource source;
    const ProgramContract& installer = InstallerContract();
    // On failure the result carries its name and is not valid; no later check runs.
    if (!OpenCheckedFile(path, file.Name, installer, source, report))
        return file;
    file.Valid = ReadInstallerSettings(source.Map(), file.Settings);
    // `source` ends with this function, so the line numbers are copied into the result, where
    // CheckInstalledDepth and later users can still look them up.
    for (const std::wstring& key : SettingsKeys())
        file.KeyLines[key] = source.LineOf(key);
    const InstallerSettings& settings = file.Settings;
    const std::wstring folder = ParentPath(path);
    if (!settings.MessagesFile.empty())
        file.MessagesPath = JoinBelow(folder, settings.MessagesFile);

    ReportMisspelledKeys(source, file.Name, SettingsKeys(), report);
    ReportRepeatedKeys(source, file.Name, report);
    CSettingsCheck check(source, file.Name, report);
    // An invalid file is explained, but the checks below go on with whatever values were read, so
    // one run shows as many problems as it can.
    if (!file.Valid)
        check.ExplainInvalid(settings);
    for (const InstallerSettingKey& key : InstallerSettingKeys()) {
        if (const auto* truth = std::get_if<bool InstallerSettings::*>(&key.Field))
            check.CheckTruthValue(key.Description.Name, settings.**truth);
    }
    // The entry's Uninstall and the removal both work from the record.
    if (settings.UninstallEntry && settings.NotRegister)
        check.Add(L"UninstallEntry", Severity::Warning,
                  L"UninstallEntry is true, but NotRegister=true makes no record, so no entry is made and the "
                  L"manual cannot be removed");
    for (const PictureRule& picture : installer.Pictures)
        CheckPictureKey(source, file.Name, folder, picture, report);
    check.CheckAdministrator(settings.Administrator);
    for (const InstallerSettingKey& key : InstallerSettingKeys()) {
        if (key.Kind == SettingKind::Text)
            check.CheckTextValue(key.Description.Name);
    }
    // Must run before CheckManualFolder, which does nothing about path lengths until the tree is
    // listed.
    if (!settings.SourceDirectory.empty())
        CheckSourceTree(folder, check, file);
    // A provisional text without real folders; it stays when InstallDirectory is empty or refused
    // by its rule.
    file.Destination = DestinationText(settings, std::wstring(), std::wstring());
    if (!settings.InstallDirectory.empty() && InstallDirectoryProblem(settings.InstallDirectory).empty())
        CheckManualFolder(check, file, report);
    if (file.SourceListed && settings.RequireSpace != 0 && settings.RequireSpace >= file.ManualSize)
        check.Add(L"RequireSpace", Severity::Info,
                  L"the manual is " + std::to_wstring(file.FileCount) + L" files of " +
                      std::to_wstring(file.ManualSize) + L" bytes; installing asks for " +
                      std::to_wstring(settings.RequireSpace) + L" bytes free");
    return file;
}

}  // namespace

std::vector<std::wstring> MatchingFiles(const std::wstring& folder, const std::wstring& pattern)
{
    std::vector<std::wstring> names;
    ForEachFolderEntry(folder, pattern, [&](const WIN32_FIND_DATAW& found) {
        // A folder whose name fits the pattern is no settings file and is left out.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.push_back(found.cFileName);
        return true;
    });
    // Sorted by character code, so the report's order does not depend on how the file system lists
    // the folder.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<InstallerSettingsFile> CheckInstaller(const std::wstring& medium,
                                                  const std::wstring& installerPath,
                                                  CCheckReport& report)
{
    const std::wstring folder = ParentPath(installerPath);
    std::vector<InstallerSettingsFile> files;
    // This file is always the first element, even when it can't be opened, so the result is never
    // empty. The pattern below requires the underscore and can't match it a second time.
    files.push_back(CheckSettingsFile(medium, CombinePath(folder, L"Leafset.properties"), report));
    for (const std::wstring& twin : MatchingFiles(folder, L"Leafset_*.properties"))
        files.push_back(CheckSettingsFile(medium, CombinePath(folder, twin), report));
    return files;
}
