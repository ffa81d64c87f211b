/*
 * Turns the settings file's property map into typed settings, then judges them by the keys' table.
 * All fields are filled before the first check, so a false result still leaves a full set of
 * readings behind. The check stops at the first key that fails and does not say which one it was.
 */
#include "installer/engine/InstallerSettings.h"

#include "common/NumberConversion.h"
#include "common/ProgramContract.h"
#include "installer/engine/InstallerSettingKeys.h"

namespace {

// A required text must be set and a required number greater than 0; a text that is set must keep
// to its key's rule. The keys' table says which, so that leafcheck explains a refusal by the same
// rules.
bool Keeps(const InstallerSettingKey& key, const InstallerSettings& settings)
{
    const bool required = IsRequired(key.Description);
    // get_if gives null when the key fills a field of another type. The inner star reaches the
    // member pointer held in the variant, and the .* before it applies that pointer to settings.
    if (const auto* text = std::get_if<std::wstring InstallerSettings::*>(&key.Field)) {
        const std::wstring& value = settings.**text;
        // Emptiness is settled first, so a key's rule is only asked about a text that is set.
        if (value.empty())
            return !required;
        return key.Problem == nullptr || key.Problem(value).empty();
    }
    // A required Version of 0 or -1 fails here, while an optional number passes whatever it is.
    if (const auto* whole = std::get_if<int32_t InstallerSettings::*>(&key.Field))
        return !required || settings.**whole > 0;
    if (const auto* bytes = std::get_if<uint64_t InstallerSettings::*>(&key.Field))
        return !required || settings.**bytes != 0;
    // Only the bool fields get this far, and either value is allowed.
    return true;
}

}  // namespace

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

    for (const InstallerSettingKey& key : InstallerSettingKeys()) {
        if (!Keeps(key, settings))
            return false;
    }
    return true;
}
