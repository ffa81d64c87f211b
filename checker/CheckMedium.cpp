#include "checker/CheckMedium.h"

#include <windows.h>

#include <map>
#include <set>
#include <vector>

#include "checker/CheckConfiguration.h"
#include "checker/CheckInstaller.h"
#include "checker/CheckMessages.h"
#include "checker/CheckSignatures.h"
#include "checker/CheckedFile.h"
#include "common/LocalizedPropertiesPath.h"
#include "common/PathHelpers.h"
#include "installer/engine/InstallerTexts.h"
#include "launcher/engine/LauncherTexts.h"

namespace {

const wchar_t kConfigurationFolder[] = L"Configuration";

// Paths that name the same file once, whatever their case or dots.
std::wstring PathKey(const std::wstring& path)
{
    std::wstring key = NormalizePath(path);
    CharUpperBuffW(&key[0], static_cast<DWORD>(key.size()));
    return key;
}

// True when `abbreviation` is a language's default region (FRA, DEU, ENU), whose file also serves
// that language's other regions.
bool IsDefaultRegion(const std::wstring& abbreviation)
{
    for (WORD primary = 1; primary <= 0x3ff; ++primary) {
        const std::vector<std::wstring> own = LanguageAbbreviations(MAKELANGID(primary, SUBLANG_DEFAULT));
        if (!own.empty() && own.front() == abbreviation)
            return true;
    }
    return false;
}

// Who reads a file named Stem.properties or Stem_XXX.properties: the programs try the user's own
// region, then the default region of its language, then the plain file.
std::wstring ReaderOf(const std::wstring& fileName)
{
    const size_t mark = fileName.rfind(L'_');
    const size_t dot = fileName.rfind(L'.');
    if (mark == std::wstring::npos || dot == std::wstring::npos || dot < mark)
        return L"users whose language has no file of its own, nor its default region";
    const std::wstring abbreviation = fileName.substr(mark + 1, dot - mark - 1);
    if (IsDefaultRegion(abbreviation))
        return L"users whose language is " + abbreviation + L" or another region of it that has no file of its own";
    return L"users whose language is " + abbreviation;
}

std::wstring FileNameOf(const std::wstring& path)
{
    const size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring InstallsText(const InstallerSettingsFile& file)
{
    const InstallerSettings& settings = file.Settings;
    if (!file.Valid)
        return L"fails to start (" + file.Name + L")";
    std::wstring text = L"installs " + Quoted(settings.ManualName) + L" version " +
                        std::to_wstring(settings.Version);
    if (file.SourceListed)
        text += L" (" + std::to_wstring(file.FileCount) + L" files, " +
                std::to_wstring(file.ManualSize) + L" bytes)";
    text += std::wstring(L" into ") +
            (settings.Administrator ? L"Program Files" : L"the user's Documents") + L"\\" +
            settings.InstallDirectory;
    return text;
}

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
    for (size_t index = 0; index < configuration.Languages.size(); ++index) {
        const LanguageEntry& entry = configuration.Languages[index];
        std::wstring line = L"  " + entry.Name + L": ";
        if (!configuration.Listed[index]) {
            report.AddSummary(line + L"left out of the list");
            continue;
        }
        line += L"Open shows " + entry.DocumentFile + L"; Install runs " + entry.InstallerFile;
        const auto found = installers.find(PathKey(CombinePath(medium, entry.InstallerFile)));
        if (found != installers.end() && !found->second.empty())
            line += L", which " + InstallsText(found->second.front());
        report.AddSummary(line);
    }
}

}  // namespace

void CheckMedium(const std::wstring& medium, CCheckReport& report)
{
    const std::wstring folder = CombinePath(medium, kConfigurationFolder);
    std::vector<std::wstring> configurationPaths = {CombinePath(folder, L"Leafrun.properties")};
    for (const std::wstring& twin : MatchingFiles(folder, L"Leafrun_*.properties"))
        configurationPaths.push_back(CombinePath(folder, twin));

    std::vector<ConfigurationFile> configurations;
    for (const std::wstring& path : configurationPaths)
        configurations.push_back(CheckConfiguration(medium, path, report));

    std::set<std::wstring> messagesChecked;
    for (const ConfigurationFile& configuration : configurations) {
        if (!configuration.MessagesPath.empty() &&
            messagesChecked.insert(PathKey(configuration.MessagesPath)).second)
            CheckMessages(medium, configuration.MessagesPath, LauncherTexts(), L"launcher", report);
    }

    std::map<std::wstring, std::vector<InstallerSettingsFile>> installers;
    std::vector<std::wstring> programs;
    if (FileExists(CombinePath(medium, L"start.exe")))
        programs.push_back(CombinePath(medium, L"start.exe"));
    for (const ConfigurationFile& configuration : configurations) {
        for (const LanguageEntry& entry : configuration.Languages) {
            const std::wstring path = CombinePath(medium, entry.InstallerFile);
            if (entry.InstallerFile.empty() || !FileExists(path) || installers.count(PathKey(path)))
                continue;
            installers[PathKey(path)] = CheckInstaller(medium, path, report);
            programs.push_back(path);
            for (const InstallerSettingsFile& settings : installers[PathKey(path)]) {
                if (!settings.MessagesPath.empty() &&
                    messagesChecked.insert(PathKey(settings.MessagesPath)).second)
                    CheckMessages(medium, settings.MessagesPath, InstallerTexts(), L"installer", report);
            }
        }
    }

    CheckSignatures(medium, programs, report);

    for (const ConfigurationFile& configuration : configurations)
        Summarize(configuration, installers, medium, report);
}
