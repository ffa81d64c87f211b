#include "installer/engine/InstallerSettings.h"

#include "common/NumberConversion.h"
#include "installer/engine/InstallerPathRules.h"

bool ReadInstallerSettings(const PropertyMap& map, InstallerSettings& settings)
{
    settings.CompanyName = map.Get(L"CompanyName");
    settings.ProductName = map.Get(L"ProductName");
    settings.ModelName = map.Get(L"ModelName");
    settings.Administrator = ParseBool(map.Get(L"Administrator"), true);
    settings.MessagesFile = map.Get(L"MessagesFile");
    settings.SourceDirectory = map.Get(L"SourceDirectory");
    settings.InstallDirectory = map.Get(L"InstallDirectory");
    settings.ManualName = map.Get(L"ManualName");
    settings.Version = ParseInt(map.Get(L"Version"), 0);
    settings.ShortcutFile = map.Get(L"ShortcutFile");
    settings.DesktopShortcutName = map.Get(L"DesktopShortcutName");
    settings.StartMenuShortcutName = map.Get(L"StartMenuShortcutName");
    settings.RequireSpace = ParseUInt64(map.Get(L"RequireSpace"), 0);
    settings.NotRegister = ParseBool(map.Get(L"NotRegister"), false);
    settings.UninstallEntry = ParseBool(map.Get(L"UninstallEntry"), false);
    settings.InstallArtFile = map.Get(L"InstallArtFile");
    settings.UninstallArtFile = map.Get(L"UninstallArtFile");
    settings.AboutLink = map.Get(L"AboutLink");
    settings.HelpLink = map.Get(L"HelpLink");

    return !settings.CompanyName.empty() && !settings.ProductName.empty() &&
           !settings.ModelName.empty() && !settings.MessagesFile.empty() &&
           !settings.SourceDirectory.empty() && !settings.InstallDirectory.empty() &&
           !settings.ManualName.empty() && settings.Version > 0 && settings.RequireSpace != 0 &&
           RecordNameProblem(settings.CompanyName).empty() && RecordNameProblem(settings.ProductName).empty() &&
           RecordNameProblem(settings.ModelName).empty() &&
           InstallDirectoryProblem(settings.InstallDirectory).empty() &&
           (settings.DesktopShortcutName.empty() || ShortcutNameProblem(settings.DesktopShortcutName).empty()) &&
           (settings.StartMenuShortcutName.empty() ||
            ShortcutNameProblem(settings.StartMenuShortcutName).empty()) &&
           WebLinkProblem(settings.AboutLink).empty() && WebLinkProblem(settings.HelpLink).empty();
}
