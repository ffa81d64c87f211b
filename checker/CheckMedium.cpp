/*
 * Checks a whole launcher medium, or one installer folder alone, and puts findings, summary lines
 * and language records into one report. CheckMedium reads the configurations first and then
 * follows the installer that each language entry names. Both kinds of program fill a
 * MessagesReaders map, which goes to CheckTranslations after the loop that gathers its languages.
 * Files are told apart by PathKey, so two spellings of one path count as one file.
 * ReportSharedPlaces and Summarize work on the installers map, directly or through pointers into
 * it, so they must run after the loop that fills it.
 */
#include "checker/CheckMedium.h"

#include <windows.h>

#include <map>
#include <set>
#include <vector>

#include "checker/CheckConfiguration.h"
#include "checker/CheckInstaller.h"
#include "checker/CheckMessages.h"
#include "checker/CheckSignatures.h"
#include "checker/CheckTextFit.h"
#include "checker/CheckTranslated.h"
#include "checker/CheckedFile.h"
#include "checker/LanguageNames.h"
#include "checker/LocaleCodes.h"
#include "checker/ProgramFileCheck.h"
#include "common/FileNameOf.h"
#include "common/PathHelpers.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/InstallerFolders.h"
#include "installer/engine/InstallerLocations.h"
#include "installer/contract/InstallerContract.h"
#include "launcher/contract/LauncherContract.h"

namespace {

const wchar_t kConfigurationFolder[] = L"Configuration";

// Paths that name the same file once, whatever their case or dots.
std::wstring PathKey(const std::wstring& path)
{
    // The key is for comparing and looking up; reports use the path or name as it was given. Code
    // that searches a map filled under PathKey must build its key the same way, or the entry is
    // not found.
    std::wstring key = NormalizePath(path);
    CharUpperBuffW(&key[0], static_cast<DWORD>(key.size()));
    return key;
}

// Who reads a file named Stem.properties or Stem_XXX.properties: the programs try the user's own
// locale's code, then the code of its language's default region, then the plain file.
std::wstring ReaderOf(const std::wstring& fileName)
{
    // Expects a bare file name: an underscore in a folder's name would otherwise be taken for the
    // mark before the code. In Leafrun_DEU.properties the mark is at 7 and the dot at 11, so the
    // code is the 3 characters from 8 on, DEU. Leafset.properties has no mark and counts as the
    // plain file.
    const size_t mark = fileName.rfind(L'_');
    const size_t dot = fileName.rfind(L'.');
    if (mark == std::wstring::npos || dot == std::wstring::npos || dot < mark)
        return L"users whose language has no file of its own, nor its default region";
    const std::wstring code = fileName.substr(mark + 1, dot - mark - 1);
    const std::map<std::wstring, CodeReaders> codes = LocaleCodes();
    const CodeReaders* readers = ReadersOfCode(codes, code);
    if (readers == nullptr)
        return L"no user: no locale reads the code " + code;
    const std::wstring own = L"users whose locale's code is " + code;
    // Own and Fallback are the two ways a code can be reached. With no Fallback the first wording
    // is enough; otherwise the text names the fallback users, after the code's own users if there
    // are any.
    if (readers->Fallback.empty())
        return own;
    const std::wstring fallback =
        L"users of another region whose language's default region is " + code + L" and has no file of its own";
    return readers->Own.empty() ? fallback : own + L" or " + fallback;
}

// Fills the installer's share of a summary. Configuration, Language, Listed, Document and
// Installer are left to the caller. For settings the installer would not start with, only Settings
// and Installs are set, and the rest keeps its defaults.
void Describe(const InstallerSettingsFile& file, LanguageSummary& language)
{
    language.Settings = file.Name;
    language.Installs = file.Valid;
    if (!file.Valid)
        return;
    language.Manual = file.Settings.ManualName;
    language.Destination = file.Destination;
    language.Version = file.Settings.Version;
    language.Measured = file.SourceListed;
    language.Files = file.FileCount;
    language.Bytes = file.ManualSize;
    language.Depth = file.Depth;
    // Record stays empty when the settings ask for no uninstall entry or switch registering off,
    // and InstallsText then leaves out the words about the installed programs.
    if (file.Settings.UninstallEntry && !file.Settings.NotRegister)
        language.Record = file.Settings.CompanyName + L"\\" + file.Settings.ProductName + L"\\" + file.Settings.ModelName;
}

// Words a summary that Describe has filled, to follow a name and a colon or the words ", which ".
// Optional parts appear only when their data was gathered: the counts when Measured is set, the
// record when it is not empty, the depth when it has a Base.
std::wstring InstallsText(const LanguageSummary& language)
{
    if (!language.Installs)
        return L"fails to start (" + language.Settings + L")";
    std::wstring text = L"installs " + Quoted(language.Manual) + L" version " + std::to_wstring(language.Version);
    if (language.Measured)
        text += L" (" + std::to_wstring(language.Files) + L" files, " + std::to_wstring(language.Bytes) + L" bytes)";
    text += L" into " + language.Destination;
    // Each manual folder has an entry of its own; the manuals of one record share its copy.
    if (!language.Record.empty())
        text += L", listed on its own among the installed programs (record " + language.Record +
                L", shared with every manual of those names)";
    // An empty Base means that the depth was not counted, so the zeros beside it are no
    // measurement and must not be printed.
    const InstalledDepth& depth = language.Depth;
    if (!depth.Base.empty())
        text += L"; the deepest path lies " + std::to_wstring(depth.Deepest) + L" characters below the " +
                depth.Base + L", so it installs for a " + depth.Base + L" of up to " +
                std::to_wstring(depth.LongestDestination) + L" characters";
    return text;
}

// Adds one summary line for the configuration, then a line and a language record for each of its
// entries. It reads results gathered earlier and checks no file itself. An invalid configuration
// gets a single line and no language records.
void Summarize(const ConfigurationFile& configuration,
               const std::map<std::wstring, std::vector<InstallerSettingsFile>>& installers,
               const std::wstring& medium, CCheckReport& report)
{
    if (!configuration.Valid) {
        report.AddSummary(configuration.Name + L": the launcher would close at once");
        return;
    }
    std::wstring names;
    for (const LanguageEntry& entry : configuration.Languages)
        names += (names.empty() ? L"" : L", ") + entry.Name;
    report.AddSummary(configuration.Name + L" (read for " + ReaderOf(FileNameOf(configuration.Name)) +
                      L"): " + names);
    // Listed runs parallel to Languages, so one index serves both and the two must have the same
    // length.
    for (size_t index = 0; index < configuration.Languages.size(); ++index) {
        const LanguageEntry& entry = configuration.Languages[index];
        LanguageSummary language;
        language.Configuration = configuration.Name;
        language.Language = entry.Name;
        language.Listed = configuration.Listed[index];
        language.Document = entry.DocumentFile;
        language.Installer = entry.InstallerFile;
        std::wstring line = L"  " + entry.Name + L": ";
        // An entry left out of the list still gets its record, with Listed false, but its
        // installer is not described, because the launcher gives the user no way to it.
        if (!language.Listed) {
            report.AddSummary(line + L"left out of the list");
            report.AddLanguage(language);
            continue;
        }
        line += L"Open shows " + entry.DocumentFile + L"; Install runs " + entry.InstallerFile;
        // Uses the same key as the loop in CheckMedium that filled the map. An installer that was
        // skipped there is not found here; the line then ends with its file name and Installs
        // stays false.
        const auto found = installers.find(PathKey(SettingPath(medium, entry.InstallerFile)));
        if (found != installers.end() && !found->second.empty()) {
            // One installer can have several settings files; the line describes the first that
            // CheckInstaller returned.
            Describe(found->second.front(), language);
            line += L", which " + InstallsText(language);
        }
        report.AddSummary(line);
        report.AddLanguage(language);
    }
}

// The path `name` gives below the special folder `folder` of the settings' user.
std::wstring PlaceOf(const InstallerSettings& settings, InstallerFolder folder, const std::wstring& name)
{
    // An empty result means that there is no place to compare: the setting is empty, or JoinBelow
    // gave no path. The caller skips these, since two installers without a desktop shortcut do not
    // share one.
    if (name.empty())
        return std::wstring();
    // The Administrator setting takes part in choosing the base folder, so equal names in two
    // settings files count as one place only if their bases agree too.
    const std::wstring base =
        SystemLocations().SpecialFolder(FolderCsidl(folder, settings.Administrator));
    const std::wstring path = JoinBelow(base, name);
    return path.empty() ? std::wstring() : PathKey(path);
}

// Two languages' installers that put their manuals or shortcuts in the same place: each installation
// overwrites the other's, and each removal takes the other's away.
void ReportSharedPlaces(const std::vector<const std::vector<InstallerSettingsFile>*>& installers,
                        CCheckReport& report)
{
    // Each row pairs a key with the folder it lies below, the settings member that holds its value
    // and the words for a clash. The member pointer lets one loop read all three settings.
    const struct {
        const wchar_t* Key;
        InstallerFolder Folder;
        std::wstring InstallerSettings::*Name;
        Severity Level;
        const wchar_t* Consequence;
    } places[] = {
        {L"InstallDirectory", InstallerFolder::DefaultDestination, &InstallerSettings::InstallDirectory,
         Severity::Error,
         L"installing one overwrites the other's manual, and uninstalling one deletes the other's manual and "
         L"leaves its shortcuts pointing at nothing and its record behind"},
        {L"DesktopShortcutName", InstallerFolder::Desktop, &InstallerSettings::DesktopShortcutName,
         Severity::Warning, L"installing one replaces the other's shortcut, and uninstalling one removes it"},
        {L"StartMenuShortcutName", InstallerFolder::StartMenuPrograms, &InstallerSettings::StartMenuShortcutName,
         Severity::Warning, L"installing one replaces the other's shortcut, and uninstalling one removes it"},
    };
    for (const auto& place : places) {
        // Made anew for each row, so a shortcut is compared with shortcuts of its own kind and not
        // with a manual's folder.
        std::map<std::wstring, std::pair<size_t, const InstallerSettingsFile*>> first;  // place -> installer, file
        for (size_t installer = 0; installer < installers.size(); ++installer) {
            for (const InstallerSettingsFile& file : *installers[installer]) {
                const std::wstring& name = file.Settings.*place.Name;
                const std::wstring where = file.Valid ? PlaceOf(file.Settings, place.Folder, name) : std::wstring();
                if (where.empty())
                    continue;
                // emplace keeps an entry that is already there, so `seen` is the first file that
                // claimed the place. If installers 0, 1 and 2 all use Maker\Manual, 0 is stored
                // without a finding, and 1 and 2 each get one that names the file of 0.
                const auto seen = first.emplace(where, std::make_pair(installer, &file)).first;
                // Settings files of one installer may share a place: they are variants of the same
                // installer, not another language's. This also covers the file that was stored
                // just now.
                if (seen->second.first == installer)
                    continue;
                report.Add(file.Name, file.LineOf(place.Key), place.Level,
                           std::wstring(place.Key) + L" " + Quoted(name) + L" is the same place as in " +
                               seen->second.second->Name + L", another language's installer: " +
                               place.Consequence);
            }
        }
    }
}

void CheckLauncherProgram(const std::wstring& medium, CCheckReport& report)
{
    const std::wstring path = CombinePath(medium, L"start.exe");
    if (!FileExists(path)) {
        report.Add(L"start.exe", 0, Severity::Error,
                   L"is missing: the medium has no launcher for the user to start");
        return;
    }
    // A folder of this name is not passed to CheckProgramFile but given a fixed problem. Its
    // OtherPlatform is false, so the finding ends with the words that the user could not start the
    // launcher.
    const ProgramFileCheck program =
        IsDirectory(path) ? ProgramFileCheck{L"is not a program", false} : CheckProgramFile(path);
    if (!program.Problem.empty())
        report.Add(L"start.exe", 0, Severity::Error,
                   program.Problem + (program.OtherPlatform
                                          ? L": it is no build of this system's launcher, which is made for 64-bit x64 "
                                            L"Windows"
                                          : L": the user could not start the launcher"));
}

// The languages that read each messages file, by the file's PathKey, with the file's path.
using MessagesReaders = std::map<std::wstring, std::pair<std::wstring, std::vector<MessagesReader>>>;

void AddReaders(MessagesReaders& messages, const std::wstring& path, const std::vector<MessagesReader>& readers)
{
    // Settings that name no messages file have an empty path and add no reader.
    if (path.empty())
        return;
    auto& entry = messages[PathKey(path)];
    entry.first = path;
    // Readers are appended, not replaced, because several configurations or installers may name
    // the same messages file, and its translation is checked for all of them together.
    entry.second.insert(entry.second.end(), readers.begin(), readers.end());
}

// An installer's messages are read for the language of the launcher's entry that runs it (when
// its name names one), and each settings twin's for the languages of its code.
void AddInstallerReaders(const std::vector<InstallerSettingsFile>& files, const std::wstring& entry,
                         MessagesReaders& messages)
{
    // The entry is empty when an installer is checked without a launcher; then only the codes in
    // the settings files' names give readers.
    const std::wstring language = entry.empty() ? std::wstring() : LanguageNamed(entry);
    for (const InstallerSettingsFile& file : files) {
        AddReaders(messages, file.MessagesPath, ReadersOfTwin(file.Name));
        if (!language.empty())
            AddReaders(messages, file.MessagesPath, {{language, file.Name + L", the installer of " + entry}});
    }
}

// Call it once the map is complete: each file is checked a single time, with the readers collected
// until then.
void CheckTranslations(const std::wstring& medium, const MessagesReaders& messages, const ProgramContract& program,
                       CCheckReport& report)
{
    for (const auto& file : messages)
        CheckTranslated(medium, file.second.first, program, file.second.second, report);
}

// Each messages file the installer's settings name (once per medium), and how each settings file's
// manual name fits the uninstall page.
void CheckInstallerTexts(const std::wstring& medium, const std::vector<InstallerSettingsFile>& files,
                         std::set<std::wstring>& messagesChecked, CCheckReport& report)
{
    for (const InstallerSettingsFile& settings : files) {
        // insert reports true only for a path not seen before, so settings files that share a
        // messages file do not repeat its findings. The caller owns the set, which lets this hold
        // across several installers.
        if (!settings.MessagesPath.empty() && messagesChecked.insert(PathKey(settings.MessagesPath)).second)
            CheckMessages(medium, settings.MessagesPath, InstallerContract(), report);
        // Runs for each settings file, even when its messages were checked before, since the
        // manual's name differs from one settings file to the next.
        CheckManualNameFit(settings, report);
    }
}

}  // namespace

void CheckMedium(const std::wstring& medium, CCheckReport& report)
{
    CheckLauncherProgram(medium, report);
    const std::wstring folder = CombinePath(medium, kConfigurationFolder);
    // The plain file is put in without looking whether it exists, so CheckConfiguration is asked
    // about it even on a medium that lacks it. The twins come from the folder's listing.
    std::vector<std::wstring> configurationPaths = {CombinePath(folder, L"Leafrun.properties")};
    for (const std::wstring& twin : MatchingFiles(folder, L"Leafrun_*.properties"))
        configurationPaths.push_back(CombinePath(folder, twin));

    std::vector<ConfigurationFile> configurations;
    for (const std::wstring& path : configurationPaths)
        configurations.push_back(CheckConfiguration(medium, path, report));

    std::set<std::wstring> messagesChecked;
    MessagesReaders launcherReaders;
    for (const ConfigurationFile& configuration : configurations) {
        if (!configuration.MessagesPath.empty() &&
            messagesChecked.insert(PathKey(configuration.MessagesPath)).second)
            CheckMessages(medium, configuration.MessagesPath, LauncherContract(), report);
        AddReaders(launcherReaders, configuration.MessagesPath, ReadersOfTwin(configuration.Name));
    }
    CheckTranslations(medium, launcherReaders, LauncherContract(), report);

    std::map<std::wstring, std::vector<InstallerSettingsFile>> installers;
    std::vector<std::wstring> programs;
    // The list for CheckSignatures starts with the launcher, if it is there, and then takes each
    // installer once.
    if (FileExists(CombinePath(medium, L"start.exe")))
        programs.push_back(CombinePath(medium, L"start.exe"));
    // Keeps the order in which the configurations name the installers, while the map sorts by
    // path. ReportSharedPlaces therefore takes the installer named first as the one the others
    // clash with.
    std::vector<const std::vector<InstallerSettingsFile>*> inOrder;
    MessagesReaders installerReaders;
    for (const ConfigurationFile& configuration : configurations) {
        for (const LanguageEntry& entry : configuration.Languages) {
            const std::wstring path = SettingPath(medium, entry.InstallerFile);
            if (entry.InstallerFile.empty() || !FileExists(path))
                continue;
            // Another entry or configuration already led to this installer. Checking it again
            // would repeat its findings, but this entry's language still has to be added to the
            // readers of its messages.
            if (installers.count(PathKey(path))) {
                AddInstallerReaders(installers[PathKey(path)], entry.Name, installerReaders);
                continue;
            }
            programs.push_back(path);
            // The reference and the pointer stored in inOrder stay valid while further installers
            // are added, because a std::map does not move its elements. A container that moves
            // them would leave inOrder dangling.
            std::vector<InstallerSettingsFile>& files = installers[PathKey(path)];
            files = CheckInstaller(medium, path, report);
            inOrder.push_back(&files);
            CheckInstallerTexts(medium, files, messagesChecked, report);
            AddInstallerReaders(files, entry.Name, installerReaders);
        }
    }
    ReportSharedPlaces(inOrder, report);
    CheckTranslations(medium, installerReaders, InstallerContract(), report);

    CheckSignatures(medium, programs, report);

    for (const ConfigurationFile& configuration : configurations)
        Summarize(configuration, installers, medium, report);
}

// A Configuration folder settles the matter at once: such a folder is treated as a medium root
// even if installer settings lie in it.
bool IsInstallerFolder(const std::wstring& folder)
{
    return !IsDirectory(CombinePath(folder, kConfigurationFolder)) &&
           (FileExists(CombinePath(folder, L"Leafset.properties")) ||
            !MatchingFiles(folder, L"Leafset_*.properties").empty());
}

// The folder takes the part of the medium here, so names and paths are worked out from it. With a
// single installer there are no shared places to compare.
void CheckInstallerFolder(const std::wstring& folder, CCheckReport& report)
{
    const std::vector<InstallerSettingsFile> files =
        CheckInstaller(folder, CombinePath(folder, L"Leafset.exe"), report);
    std::set<std::wstring> messagesChecked;
    CheckInstallerTexts(folder, files, messagesChecked, report);
    MessagesReaders readers;
    AddInstallerReaders(files, std::wstring(), readers);
    CheckTranslations(folder, readers, InstallerContract(), report);
    // Unlike Summarize, this gives every settings file a line and a record of its own.
    // Configuration and Language stay empty, as no launcher entry is involved.
    for (const InstallerSettingsFile& file : files) {
        LanguageSummary language;
        Describe(file, language);
        report.AddSummary(file.Name + L" (read for " + ReaderOf(FileNameOf(file.Name)) + L"): " +
                          InstallsText(language));
        report.AddLanguage(language);
    }
}
