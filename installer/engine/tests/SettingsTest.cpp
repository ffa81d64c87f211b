/*
 * Writes settings, message and record files as text, lets a new installer load them, and compares
 * the load's result and the values the installer then holds. The tests build on DefaultSettings(),
 * change the lines they are about and write the file before making the installer, because loading
 * is what reads it. NewInstaller reports through a bool whether the load succeeded, for cases
 * where failure is expected; LoadedInstaller serves the cases where the load has to succeed.
 * Tables of key, value and outcome cover the conversions and the path rules.
 */
#include <shlobj.h>

#include "common/LocalizedPropertiesPath.h"
#include "installer/engine/tests/EngineFixture.h"

namespace {

using SettingsTest = EngineTest;

}  // namespace

// Compares every field with the text in the file, so a key read into the wrong field shows up. The
// extra line `Unknown` must not make the load fail.
TEST_F(SettingsTest, ReadsEveryKeyOfAValidFile)
{
    SettingsLines settings = DefaultSettings();
    settings[L"NotRegister"] = L"true";
    settings[L"RequireSpace"] = L"1048576";
    settings[L"Unknown"] = L"ignored";
    WriteSettings(settings);

    const auto installer = LoadedInstaller();
    const InstallerSettings& read = installer->GetSettings();
    // The module path lies in the medium folder, where the settings file is also looked for.
    EXPECT_EQ(Path(L"medium\\Leafset.exe"), installer->GetModulePath());
    EXPECT_EQ(L"Leaf Works", read.CompanyName);
    EXPECT_EQ(L"Reader", read.ProductName);
    EXPECT_EQ(L"RX-1", read.ModelName);
    EXPECT_FALSE(read.Administrator);
    EXPECT_EQ(L"Messages.properties", read.MessagesFile);
    EXPECT_EQ(L"manual", read.SourceDirectory);
    EXPECT_EQ(L"Manuals\\Guide", read.InstallDirectory);
    EXPECT_EQ(L"User Guide", read.ManualName);
    EXPECT_EQ(3, read.Version);
    EXPECT_EQ(L"index.html", read.ShortcutFile);
    EXPECT_EQ(L"Guide.lnk", read.DesktopShortcutName);
    EXPECT_EQ(L"Manuals\\Guide.lnk", read.StartMenuShortcutName);
    EXPECT_EQ(1048576u, read.RequireSpace);
    EXPECT_TRUE(read.NotRegister);
}

// Each of the nine keys is tried twice, once with an empty value and once with its line missing,
// which makes 18 loads that must fail. The other keys keep their valid defaults, so the failure
// can come from the one key alone.
TEST_F(SettingsTest, FailsWithoutARequiredKey)
{
    const wchar_t* const required[] = {L"CompanyName",  L"ProductName",     L"ModelName",
                                       L"MessagesFile", L"SourceDirectory", L"InstallDirectory",
                                       L"ManualName",   L"Version",         L"RequireSpace"};
    for (const wchar_t* key : required) {
        SCOPED_TRACE(testing::Message() << "without " << key);
        // A null pointer stands for the missing line, since an empty string already means a line
        // without a value.
        for (const wchar_t* value : std::initializer_list<const wchar_t*>{L"", nullptr}) {
            SettingsLines settings = DefaultSettings();
            if (value == nullptr)
                settings.erase(key);
            else
                settings[key] = value;
            WriteSettings(settings);
            // Starts as true, so the check passes only if the load itself reports failure.
            bool loaded = true;
            NewInstaller(&loaded);
            EXPECT_FALSE(loaded) << (value == nullptr ? "key absent" : "value empty");
        }
    }
}

namespace {

// What `settings` hold for `key`, as text, for the expected column of a table.
std::wstring ValueRead(const InstallerSettings& settings, const std::wstring& key)
{
    const auto truth = [](bool value) { return std::wstring(value ? L"true" : L"false"); };
    if (key == L"Version")
        return std::to_wstring(settings.Version);
    if (key == L"RequireSpace")
        return std::to_wstring(settings.RequireSpace);
    if (key == L"Administrator")
        return truth(settings.Administrator);
    if (key == L"NotRegister")
        return truth(settings.NotRegister);
    if (key == L"ShortcutFile")
        return settings.ShortcutFile;
    // Reached when a row names a key that has no branch above. The failure is recorded and the
    // empty text returned, so a new row needs its branch here first.
    ADD_FAILURE() << "no field for the key";
    return std::wstring();
}

}  // namespace

// Numbers must be positive and stand alone: `3.0`, `10MB` and a trailing comment fail, while
// leading blanks are skipped. A version too large for an int is held at the limit, so 99999999999
// reads as 2147483647. The two truth values differ: `True`, `1` and an empty value turn
// Administrator on, but NotRegister takes nothing except the exact text `true`, so `TRUE` and
// `yes` leave it off.
TEST_F(SettingsTest, ConvertsNumbersAndTruthValuesStrictly)
{
    const struct {
        const wchar_t* Key;
        const wchar_t* Value;
        bool Loads;
        const wchar_t* Read;  // null: what a failed load holds is not checked
    } cases[] = {
        {L"Version", L"0", false, nullptr},
        {L"Version", L"-2", false, nullptr},
        {L"Version", L"3 ;first release", false, L"0"},
        {L"Version", L"3.0", false, nullptr},
        {L"Version", L"  7", true, L"7"},
        {L"Version", L"2147483647", true, L"2147483647"},
        {L"Version", L"99999999999", true, L"2147483647"},
        {L"RequireSpace", L"0", false, nullptr},
        {L"RequireSpace", L"10MB", false, nullptr},
        {L"RequireSpace", L"18446744073709551615", true, L"18446744073709551615"},
        {L"Administrator", L"True", true, L"true"},
        {L"Administrator", L"1", true, L"true"},
        {L"Administrator", L"", true, L"true"},
        {L"Administrator", L"false", true, L"false"},
        {L"NotRegister", L"yes", true, L"false"},
        {L"NotRegister", L"TRUE", true, L"false"},
        {L"NotRegister", L"true", true, L"true"},
        {L"ShortcutFile", L"", true, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Key << "=" << c.Value);
        SettingsLines settings = DefaultSettings();
        settings[c.Key] = c.Value;
        WriteSettings(settings);
        // Starts as the opposite of the expected result, so a load that leaves the variable
        // untouched fails the check.
        bool loaded = !c.Loads;
        const auto installer = NewInstaller(&loaded);
        EXPECT_EQ(c.Loads, loaded);
        // Rows with a value are compared even after a failed load: `3 ;first release` must leave
        // Version at 0, not at the 3 it begins with.
        if (c.Read != nullptr) {
            EXPECT_EQ(ValueRead(installer->GetSettings(), c.Key), c.Read);
        }
    }
}

// Administrator selects between two sets of folders: with true, the record comes from the common
// application data and the default destination is Program Files; with false, the record is the
// user's own and the default is the personal folder.
TEST_F(SettingsTest, AdministratorChoosesTheFoldersOfRecordAndDestination)
{
    // The same record in both places, each naming its own destination.
    const std::wstring allUsersRecord =
        Special(CSIDL_COMMON_APPDATA) + L"\\Leaf Works\\Reader\\RX-1\\Registry.ini";
    ASSERT_TRUE(
        WriteTextFile(allUsersRecord, L"[Install]\r\nDestinationDirectory=" + Path(L"all-dest") +
                                          L"\r\nManualName=M\r\nVersion=1\r\nTotalSize=5\r\n"));
    // Both records exist at the same time and differ in their destination, so the destination read
    // back tells which of them was used.
    WriteRecord(Path(L"user-dest"));

    const struct {
        const wchar_t* Administrator;
        std::wstring Destination;
    } withRecord[] = {{L"true", Path(L"all-dest")}, {L"false", Path(L"user-dest")}};
    for (const auto& c : withRecord) {
        SCOPED_TRACE(testing::Message() << "Administrator=" << c.Administrator << " with a record");
        SettingsLines settings = DefaultSettings();
        settings[L"Administrator"] = c.Administrator;
        WriteSettings(settings);
        const auto installer = LoadedInstaller();
        EXPECT_TRUE(installer->IsInstalled());
        EXPECT_EQ(c.Destination, installer->GetDestinationDirectory());
    }

    // Both records have to go before the second table, since a remaining one would supply its
    // destination instead of the default.
    leaftest::RemoveTree(Special(CSIDL_COMMON_APPDATA) + L"\\Leaf Works");
    leaftest::RemoveTree(Special(CSIDL_LOCAL_APPDATA) + L"\\Leaf Works");
    const struct {
        const wchar_t* Administrator;
        int DefaultDestination;
    } withoutRecord[] = {{L"true", CSIDL_PROGRAM_FILES}, {L"false", CSIDL_PERSONAL}};
    for (const auto& c : withoutRecord) {
        SCOPED_TRACE(testing::Message()
                     << "Administrator=" << c.Administrator << " without a record");
        SettingsLines settings = DefaultSettings();
        settings[L"Administrator"] = c.Administrator;
        WriteSettings(settings);
        const auto installer = LoadedInstaller();
        EXPECT_FALSE(installer->IsInstalled());
        // Without a record the destination is the bare special folder; InstallDirectory is not
        // appended to it.
        EXPECT_EQ(Special(c.DefaultDestination), installer->GetDestinationDirectory());
    }
}

// The localized file replaces the base file as a whole; the two are not merged key by key. It
// changes ManualName to show that it was read, and lacks ShortcutFile, which the base file has, to
// show that the missing key stays empty.
TEST_F(SettingsTest, TheLocalizedFileShadowsTheBaseFile)
{
    const std::vector<std::wstring> abbreviations = LanguageAbbreviations(GetUserDefaultLangID());
    if (abbreviations.empty())
        GTEST_SKIP() << "the platform gives no language abbreviation for the user's locale";
    // The first abbreviation is enough: the file is named after it, for example `Leafset_`
    // followed by the abbreviation and `.properties`, beside the base file.
    const std::wstring& abbreviation = abbreviations.front();
    WriteSettings(DefaultSettings());
    SettingsLines localized = DefaultSettings();
    localized[L"ManualName"] = L"Localized Guide";
    localized.erase(L"ShortcutFile");
    WriteSettings(localized, L"Leafset_" + abbreviation + L".properties");

    const auto installer = LoadedInstaller();
    EXPECT_EQ(L"Localized Guide", installer->GetSettings().ManualName);
    EXPECT_TRUE(installer->GetSettings().ShortcutFile.empty())
        << "a key was taken from the base file";
}

// Two separate failures in an order that matters: the first load runs before any settings file is
// written, the second with valid settings whose messages file does not exist.
TEST_F(SettingsTest, FailsWithoutSettingsOrMessagesFile)
{
    bool loaded = true;
    NewInstaller(&loaded);
    EXPECT_FALSE(loaded) << "loaded without Leafset.properties";

    SettingsLines settings = DefaultSettings();
    settings[L"MessagesFile"] = L"Missing.properties";
    WriteSettings(settings);
    // Set back to true, because the first load left it false and the second check would then prove
    // nothing.
    loaded = true;
    NewInstaller(&loaded);
    EXPECT_FALSE(loaded) << "loaded without its messages file";
}

// MessagesFile may name a file in a subfolder, taken relative to the medium folder.
TEST_F(SettingsTest, ReadsTheMessagesFileBesideTheProgram)
{
    SettingsLines settings = DefaultSettings();
    settings[L"MessagesFile"] = L"Messages\\German.properties";
    WriteSettings(settings);
    ASSERT_TRUE(WriteTextFile(MediumFolder() + L"\\Messages\\German.properties",
                              L"Error=Fehler\nNo destination.=Kein Ziel.\n"));
    const auto installer = LoadedInstaller();
    EXPECT_EQ(L"Fehler", installer->Translate(L"Error"));
    // The German file has no line for this text, so Translate gives back the text it was asked
    // for. A messages file may therefore be incomplete.
    EXPECT_EQ(L"Manual not found.", installer->Translate(L"Manual not found."));
}

// A record with a destination also needs a manual name, a positive whole version and a total size.
// Each failing row breaks this in one way, except the first, which lacks all three; the last row
// is complete and loads.
TEST_F(SettingsTest, AnInconsistentRecordFailsTheLoad)
{
    const struct {
        const wchar_t* Record;
        bool Loads;
    } cases[] = {
        {L"DestinationDirectory=D:\\Docs\r\n", false},
        {L"DestinationDirectory=D:\\Docs\r\nManualName=M\r\nVersion=0\r\nTotalSize=5\r\n", false},
        {L"DestinationDirectory=D:\\Docs\r\nManualName=M\r\nVersion=2x\r\nTotalSize=5\r\n", false},
        {L"DestinationDirectory=D:\\Docs\r\nManualName=M\r\nVersion=2\r\n", false},
        {L"DestinationDirectory=D:\\Docs\r\nVersion=2\r\nTotalSize=5\r\n", false},
        {L"DestinationDirectory=D:\\Docs\r\nManualName=M\r\nVersion=2\r\nTotalSize=5\r\n", true},
    };
    WriteSettings(DefaultSettings());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Record);
        // Overwrites the record of the row before, so each load sees the `[Install]` section with
        // this row's lines alone.
        ASSERT_TRUE(WriteTextFile(RecordFile(), std::wstring(L"[Install]\r\n") + c.Record));
        bool loaded = !c.Loads;
        const auto installer = NewInstaller(&loaded);
        EXPECT_EQ(c.Loads, loaded);
        // Checked for failing rows too: a damaged record still counts as an installation, and its
        // destination is still read.
        EXPECT_TRUE(installer->IsInstalled());
        EXPECT_EQ(L"D:\\Docs", installer->GetDestinationDirectory());
    }
    // The record of the last row, the complete one, is still on disk and supplies the three values
    // below. Another row added after it would change them.
    const auto installer = NewInstaller();
    EXPECT_EQ(L"M", installer->GetInstalledManualName());
    EXPECT_EQ(2, installer->GetInstalledVersion());
    EXPECT_EQ(5u, installer->GetInstalledTotalSize());
}

// The manual folder and the shortcut names can neither leave the folders the installer owns nor
// name a device: such settings are invalid like any other.
TEST_F(SettingsTest, NamesThatBecomePathsStayInTheirFoldersAndLinksAreWebAddresses)
{
    // The rules differ by key. InstallDirectory may be a full path with a drive or contain `..`,
    // but not a network, device or drive-relative path such as `C:Manuals`. Shortcut names must be
    // relative, without `.` or `..` parts, and end in `.lnk` in either case after a non-empty
    // name. Company, product and model each have to be one plain folder name, so a backslash, a
    // trailing dot or a device name such as `Com1` fails. Links need http or https, a host and no
    // blanks.
    const struct {
        const wchar_t* Key;
        const wchar_t* Value;
        bool Loads;
    } cases[] = {
        {L"InstallDirectory", L"Manuals\\Guide", true},
        {L"InstallDirectory", L"Manuals/Guide/", true},
        {L"InstallDirectory", L"Manuals\\..\\Guide", true},
        {L"InstallDirectory", L"C:\\Manuals\\Guide", true},
        {L"InstallDirectory", L"\\\\?\\C:\\Users\\u\\Desktop", false},
        {L"InstallDirectory", L"\\\\.\\C:\\Manuals", false},
        {L"InstallDirectory", L"\\??\\C:\\Manuals", false},
        {L"InstallDirectory", L"\\\\server\\share\\Manuals", false},
        {L"InstallDirectory", L"//server/share", false},
        {L"InstallDirectory", L"C:Manuals", false},
        {L"InstallDirectory", L"\\Manuals", false},
        {L"InstallDirectory", L"Manuals\\CON", false},
        {L"InstallDirectory", L"Manuals\\com1.txt", false},
        {L"InstallDirectory", L"Manuals:hidden", false},
        {L"InstallDirectory", L"Manuals\\Gu*de", false},
        {L"InstallDirectory", L"Manuals\\\\Guide", false},
        {L"DesktopShortcutName", L"Guide.lnk", true},
        {L"DesktopShortcutName", L"Manuals\\Guide.LNK", true},
        {L"DesktopShortcutName", L"Guide", false},
        {L"DesktopShortcutName", L"Guide.txt", false},
        {L"DesktopShortcutName", L".lnk", false},
        {L"DesktopShortcutName", L"C:\\Users\\u\\notes.lnk", false},
        {L"DesktopShortcutName", L"\\notes.lnk", false},
        {L"DesktopShortcutName", L"..\\..\\notes.lnk", false},
        {L"StartMenuShortcutName", L"Manuals\\..\\..\\evil.lnk", false},
        {L"StartMenuShortcutName", L"Manuals\\.\\Guide.lnk", false},
        {L"StartMenuShortcutName", L"\\\\?\\C:\\Windows\\evil.lnk", false},
        {L"StartMenuShortcutName", L"Guide.lnk:stream", false},
        {L"StartMenuShortcutName", L"nul.lnk", false},
        {L"CompanyName", L"Windrose Instruments", true},
        {L"CompanyName", L"..", false},
        {L"ProductName", L"Product\\Deeper", false},
        {L"ModelName", L"C:\\Users\\u", false},
        {L"ModelName", L"Model.", false},
        {L"CompanyName", L"Com1", false},
        {L"AboutLink", L"https://example.com/guide?lang=en", true},
        {L"HelpLink", L"HTTP://example.com/help", true},
        {L"AboutLink", L"file:///C:/Windows/System32/calc.exe", false},
        {L"HelpLink", L"C:\\Windows\\notepad.exe", false},
        {L"HelpLink", L"https://example.com/a b", false},
        {L"AboutLink", L"https://", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Key << "=" << c.Value);
        SettingsLines settings = DefaultSettings();
        // One key changes per row while the others stay valid, so a refused load points to this
        // value.
        settings[c.Key] = c.Value;
        WriteSettings(settings);
        bool loaded = !c.Loads;
        NewInstaller(&loaded);
        EXPECT_EQ(c.Loads, loaded);
    }
}
