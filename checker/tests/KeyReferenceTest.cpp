#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>

#include "checker/KeyReference.h"
#include "installer/engine/InstallerSettingKeys.h"
#include "installer/engine/InstallerSettings.h"
#include "launcher/engine/Launcher.h"
#include "launcher/engine/LauncherConfiguration.h"
#include "launcher/engine/LauncherConfigurationKeys.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScratchFolder.h"

namespace {

// The first line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& actual, const std::string& expected)
{
    size_t start = 0;
    while (start < actual.size() || start < expected.size()) {
        const size_t end = actual.find('\n', start);
        const std::string line = actual.substr(start, end == std::string::npos ? end : end - start);
        const std::string wanted = start < expected.size()
                                       ? expected.substr(start, expected.find('\n', start) - start)
                                       : std::string();
        if (line != wanted)
            return "output:   " + line + "\ndocument: " + wanted;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return "the texts differ only in length";
}

// Every field of the settings as text, so that a key that changes any of them shows.
std::string FieldsOf(const InstallerSettings& settings)
{
    return leaftest::ToUtf8(settings.CompanyName + L"|" + settings.ProductName + L"|" + settings.ModelName + L"|" +
                            (settings.Administrator ? L"true" : L"false") + L"|" + settings.MessagesFile + L"|" +
                            settings.SourceDirectory + L"|" + settings.InstallDirectory + L"|" +
                            settings.ManualName + L"|" + std::to_wstring(settings.Version) + L"|" +
                            settings.ShortcutFile + L"|" + settings.DesktopShortcutName + L"|" +
                            settings.StartMenuShortcutName + L"|" + std::to_wstring(settings.RequireSpace) +
                            L"|" + (settings.NotRegister ? L"true" : L"false") + L"|" + settings.InstallArtFile +
                            L"|" + settings.UninstallArtFile + L"|" + (settings.UninstallEntry ? L"true" : L"false") +
                            L"|" + settings.AboutLink + L"|" + settings.HelpLink);
}

// The field of `settings` that the key's table entry names, as text.
std::string FieldOf(const InstallerSettings& settings, const InstallerSettingField& field)
{
    return std::visit(
        [&](auto member) {
            const auto& value = settings.*member;
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::wstring>)
                return leaftest::ToUtf8(value);
            else
                return std::to_string(value);
        },
        field);
}

// A value of the key's type that differs from its default.
std::wstring SampleValue(const KeyDescription& key)
{
    const std::wstring type = key.Type;
    if (type.rfind(L"truth value", 0) == 0)
        return std::wstring(key.Default).find(L"true") != std::wstring::npos ? L"false" : L"true";
    if (type.rfind(L"whole number", 0) == 0)
        return L"7";
    if (type == L"file name")
        return std::wstring(key.Name) + L".lnk";
    if (type.rfind(L"web address", 0) == 0)
        return std::wstring(L"https://example.com/") + key.Name;
    return std::wstring(L"Sample") + key.Name;
}

}  // namespace

// docs/keys.md is what leafcheck --reference prints: regenerate it with
//   ./dev exec bash -c '"$LEAF_WINE" build/checker/leafcheck.exe --reference > docs/keys.md'
TEST(KeyReference, DocumentIsTheCheckersOutput)
{
    std::string document;
    ASSERT_TRUE(leaftest::ReadBytes(leaftest::ToWindowsPath(CHECKER_PROJECT_SOURCE_DIR) + L"\\docs\\keys.md", document));
    const std::string output = leaftest::ToUtf8(KeyReferenceMarkdown());
    EXPECT_TRUE(output == document) << FirstDifference(output, document);
}

// Each key of the installer's table is one the installer reads, into the field the table names
// (which the checker judges), with the default the table gives to the required ones: without it the
// file is refused, and with it alone missing it is not.
TEST(KeyReference, InstallerTableNamesTheKeysTheInstallerReads)
{
    PropertyMap full;
    for (const InstallerSettingKey& key : InstallerSettingKeys())
        full.Set(key.Description.Name, SampleValue(key.Description));
    InstallerSettings all;
    ASSERT_TRUE(ReadInstallerSettings(full, all));
    for (const InstallerSettingKey& entry : InstallerSettingKeys()) {
        const KeyDescription& left = entry.Description;
        SCOPED_TRACE(leaftest::ToUtf8(left.Name));
        PropertyMap without;
        for (const InstallerSettingKey& key : InstallerSettingKeys()) {
            if (key.Description.Name != left.Name)
                without.Set(key.Description.Name, SampleValue(key.Description));
        }
        InstallerSettings settings;
        EXPECT_EQ(ReadInstallerSettings(without, settings), std::wstring(left.Default) != L"required");
        EXPECT_NE(FieldsOf(settings), FieldsOf(all)) << "the installer does not read the key";
        EXPECT_NE(FieldOf(settings, entry.Field), FieldOf(all, entry.Field)) << "the key fills another field";
    }
}

// Each key of the launcher's table is one the launcher reads (<name> standing for a listed
// language), a language's key into the file of the entry the table names (which the checker
// judges): without a required one the configuration is refused, and the optional background is
// taken from the file.
TEST(KeyReference, LauncherTableNamesTheKeysTheLauncherReads)
{
    const auto line = [](const KeyDescription& key) {
        std::wstring name = key.Name;
        const size_t mark = name.find(L"<name>");
        if (mark != std::wstring::npos)
            name.replace(mark, 6, L"English");
        return name + L"=" + (name == L"Languages" ? L"English" : L"Sample\\" + name);
    };
    PropertyMap full;
    for (const LauncherConfigurationKey& key : LauncherConfigurationKeys()) {
        const std::wstring entry = line(key.Description);
        full.Set(entry.substr(0, entry.find(L'=')), entry.substr(entry.find(L'=') + 1));
    }
    std::wstring fullMessages;
    std::vector<LanguageEntry> listed;
    ASSERT_TRUE(ReadLauncherConfiguration(full, fullMessages, listed));
    ASSERT_EQ(listed.size(), 1u);
    for (const LauncherConfigurationKey& key : LauncherConfigurationKeys()) {
        SCOPED_TRACE(leaftest::ToUtf8(key.Description.Name));
        const std::wstring entry = line(key.Description);
        if (key.LanguageFile != nullptr) {
            EXPECT_EQ(listed[0].*key.LanguageFile, entry.substr(entry.find(L'=') + 1)) << "the key fills another file";
        }
    }
    for (const LauncherConfigurationKey& leftKey : LauncherConfigurationKeys()) {
        const KeyDescription& left = leftKey.Description;
        SCOPED_TRACE(leaftest::ToUtf8(left.Name));
        PropertyMap map;
        std::wstring text;
        for (const LauncherConfigurationKey& other : LauncherConfigurationKeys()) {
            const KeyDescription& key = other.Description;
            if (key.Name == left.Name)
                continue;
            const std::wstring entry = line(key);
            map.Set(entry.substr(0, entry.find(L'=')), entry.substr(entry.find(L'=') + 1));
            text += entry + L"\n";
        }
        std::wstring messagesFile;
        std::vector<LanguageEntry> languages;
        const bool required = std::wstring(left.Default).rfind(L"required", 0) == 0;
        EXPECT_EQ(ReadLauncherConfiguration(map, messagesFile, languages), !required);
        if (required)
            continue;
        leaftest::CScratchFolder folder;
        ASSERT_TRUE(folder.WriteText(L"Configuration\\Leafrun.properties", text + line(left) + L"\n"));
        CLauncher launcher(folder.PathOf(L"start.exe"));
        ASSERT_TRUE(launcher.LoadConfiguration());
        EXPECT_EQ(launcher.GetBackgroundFile(), L"Sample\\" + std::wstring(left.Name));
    }
}
