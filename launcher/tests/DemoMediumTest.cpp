// The sample medium in demo/medium: everything the two programs will read from it is there and
// consistent, so that the assembled medium runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/NumberConversion.h"
#include "common/PathHelpers.h"
#include "common/ReadPropertiesFile.h"
#include "installer/engine/InstallerTexts.h"
#include "launcher/engine/Launcher.h"
#include "launcher/engine/LauncherTexts.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScratchFolder.h"
#include "window/GdiObject.h"

namespace {

// The root of the sample medium; the paths in the settings files are resolved against it or
// against a language's own folder below it.
const std::wstring kMedium = leaftest::ToWindowsPath(LAUNCHER_DEMO_MEDIUM);
const wchar_t* const kConfigurations[] = {L"Leafrun.properties", L"Leafrun_DEU.properties", L"Leafrun_JPN.properties"};
// A set, so that the comparison with the names a configuration offers ignores their order. The
// names also serve as folder names under Setup and Manual.
const std::set<std::wstring> kLanguages = {L"English", L"German", L"Japanese"};

std::wstring MediumPath(const std::wstring& relative)
{
    return CombinePath(kMedium, relative);
}

// The placeholders in order; anything after a % other than s and .1f counts as one of its own.
std::vector<std::wstring> Placeholders(const std::wstring& text)
{
    // For example "%s needs %.1f MB" gives {"%s", "%.1f"}. The search goes on one character after
    // each %, so "%%" is found twice, in the text and in its translation alike. A % at the very
    // end is harmless, as compare and substr stop at the end of the string.
    std::vector<std::wstring> found;
    for (size_t at = text.find(L'%'); at != std::wstring::npos; at = text.find(L'%', at + 1)) {
        if (text.compare(at, 4, L"%.1f") == 0)
            found.push_back(L"%.1f");
        else
            found.push_back(text.substr(at, 2));
    }
    return found;
}

// The texts themselves are the keys of a messages file. A failing ASSERT leaves only this
// function, so the caller still goes on to its next file.
void ExpectCompleteTranslation(const std::wstring& file, const std::vector<std::wstring>& keys)
{
    SCOPED_TRACE(testing::PrintToString(file));
    PropertyMap messages;
    ASSERT_TRUE(ReadPropertiesFile(file, messages));
    // The look-ups below find texts without a translation; the equal count also finds entries that
    // belong to no text.
    EXPECT_EQ(messages.Size(), keys.size());
    for (const std::wstring& key : keys) {
        std::wstring translation;
        ASSERT_TRUE(messages.Find(key, translation)) << testing::PrintToString(std::wstring(key));
        EXPECT_FALSE(translation.empty()) << testing::PrintToString(std::wstring(key));
        // Compared as ordered lists: a translation with the same placeholders in another order
        // fails, because values filled in by position would land in the wrong place.
        EXPECT_EQ(Placeholders(translation), Placeholders(key)) << testing::PrintToString(translation);
    }
}

TEST(DemoMedium, EveryConfigurationOffersTheThreeLanguagesWithTheirFiles)
{
    for (const wchar_t* name : kConfigurations) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        // Each configuration is copied under the plain name into a folder of its own, so the
        // launcher finds this one whatever the user's language is. No start.exe is needed there;
        // only its path is given.
        leaftest::CScratchFolder folder;
        ASSERT_TRUE(folder.Copy(MediumPath(L"Configuration\\") + name, L"Configuration\\Leafrun.properties"));
        CLauncher launcher(folder.PathOf(L"start.exe"));
        ASSERT_TRUE(launcher.LoadConfiguration());

        std::set<std::wstring> names;
        for (const LanguageEntry& entry : launcher.GetLanguages()) {
            names.insert(entry.Name);
            // The scratch folder holds nothing but the configuration, so the files an entry names
            // are looked up on the real medium.
            EXPECT_TRUE(FileExists(MediumPath(entry.DocumentFile))) << testing::PrintToString(entry.DocumentFile);
            // The installer program itself is put beside its settings when the medium is assembled.
            EXPECT_EQ(ExtensionOf(entry.InstallerFile), L".exe");
            EXPECT_TRUE(FileExists(CombinePath(ParentPath(MediumPath(entry.InstallerFile)), L"Leafset.properties")));
            for (const std::wstring& picture : {entry.LabelFile, entry.SelectedLabelFile}) {
                // With a size of 0 x 0 and no LR_DEFAULTSIZE, LoadImageW keeps the size of the
                // file, which the checks below depend on.
                const CBitmap bitmap(static_cast<HBITMAP>(
                    LoadImageW(nullptr, MediumPath(picture).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
                ASSERT_TRUE(bitmap) << testing::PrintToString(picture);
                BITMAP size = {};
                GetObjectW(bitmap.Get(), sizeof(size), &size);
                // 200 x 20 is one row of the list; a picture of another size would be cut off or
                // leave part of its row empty.
                EXPECT_EQ(size.bmWidth, 200);
                EXPECT_EQ(size.bmHeight, 20);
            }
        }
        EXPECT_EQ(names, kLanguages);
    }
}

TEST(DemoMedium, EveryMessagesFileTranslatesEveryText)
{
    // The launcher's texts are translated once per configuration, the installer's once per
    // language folder, hence the two loops.
    for (const wchar_t* name : kConfigurations) {
        PropertyMap configuration;
        ASSERT_TRUE(ReadPropertiesFile(MediumPath(L"Configuration\\") + name, configuration));
        ExpectCompleteTranslation(MediumPath(configuration.Get(L"MessagesFile")), LauncherTexts());
    }
    for (const std::wstring& language : kLanguages)
        ExpectCompleteTranslation(MediumPath(L"Setup\\" + language + L"\\Messages.properties"), InstallerTexts());
}

TEST(DemoMedium, EveryInstallerSettingsFileIsValidForAUserInstallation)
{
    // Collects one company\product\model path per language; equal paths fall together in the set.
    std::set<std::wstring> models;
    for (const std::wstring& language : kLanguages) {
        SCOPED_TRACE(testing::PrintToString(language));
        const std::wstring folder = MediumPath(L"Setup\\" + language);
        PropertyMap settings;
        ASSERT_TRUE(ReadPropertiesFile(CombinePath(folder, L"Leafset.properties"), settings));
        for (const wchar_t* key :
             {L"CompanyName", L"ProductName", L"ModelName", L"MessagesFile", L"SourceDirectory", L"InstallDirectory",
              L"ManualName", L"ShortcutFile", L"DesktopShortcutName", L"StartMenuShortcutName"})
            EXPECT_FALSE(settings.Get(key).empty()) << testing::PrintToString(std::wstring(key));
        EXPECT_GT(ParseInt(settings.Get(L"Version"), 0), 0);
        EXPECT_NE(ParseUInt64(settings.Get(L"RequireSpace"), 0), 0u);
        EXPECT_EQ(settings.Get(L"Administrator"), L"false");
        // Paths in the settings are relative to the folder of the settings file, and the
        // shortcut's target is relative to the source directory.
        EXPECT_TRUE(FileExists(CombinePath(folder, settings.Get(L"MessagesFile"))));
        const std::wstring source = CombinePath(folder, settings.Get(L"SourceDirectory"));
        EXPECT_TRUE(IsDirectory(source));
        EXPECT_TRUE(FileExists(CombinePath(source, settings.Get(L"ShortcutFile"))));
        // One record per language, so that the languages install side by side.
        models.insert(settings.Get(L"CompanyName") + L"\\" + settings.Get(L"ProductName") + L"\\"
                      + settings.Get(L"ModelName"));
    }
    // Three languages must leave three different paths; if two shared one, the set would hold only
    // 2.
    EXPECT_EQ(models.size(), kLanguages.size());
}

TEST(DemoMedium, EveryLinkOfTheManualsLeadsToAFileOfTheSameManual)
{
    // A target containing # or : does not match at all, which leaves out anchors within a page and
    // addresses with a scheme.
    const std::wregex link(L"(?:href|src)=\"([^\"#:]+)\"");
    const wchar_t* const pages[] = {L"index.html", L"setup.html", L"use.html", L"care.html"};
    for (const std::wstring& language : kLanguages) {
        const std::wstring folder = MediumPath(L"Manual\\" + language);
        for (const wchar_t* page : pages) {
            SCOPED_TRACE(testing::PrintToString(language + L"\\" + page));
            std::string bytes;
            ASSERT_TRUE(leaftest::ReadBytes(CombinePath(folder, page), bytes));
            // The iterators below only point into the text and the regex, so both must be named
            // objects that outlive the loop.
            const std::wstring text = leaftest::FromUtf8(bytes);
            int links = 0;
            for (std::wsregex_iterator found(text.begin(), text.end(), link), end; found != end; ++found, ++links) {
                std::wstring target = (*found)[1];
                // Links in HTML separate folders with a slash; the Windows path built from them
                // uses backslashes.
                for (wchar_t& c : target)
                    c = c == L'/' ? L'\\' : c;
                EXPECT_TRUE(FileExists(CombinePath(folder, target))) << testing::PrintToString(target);
            }
            // Without a minimum, a page in which the pattern matches nothing would pass with no
            // link checked.
            EXPECT_GE(links, 5);
        }
    }
}

}
