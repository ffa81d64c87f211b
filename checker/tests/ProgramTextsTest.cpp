#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/FindHandle.h"
#include "common/KernelHandle.h"
#include "installer/engine/InstallerTexts.h"
#include "launcher/engine/LauncherTexts.h"
#include "tests/driver/ProgramPaths.h"

namespace {

std::string ReadFileBytes(const std::wstring& path)
{
    std::string bytes;
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    char buffer[16 * 1024];
    DWORD read = 0;
    while (file.IsValid() && ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

// The text of every source file in the source folders `folders` (relative to the project) but
// `table`, the file that lists the program's texts.
std::string SourcesOf(const std::vector<std::wstring>& folders, const std::wstring& table)
{
    const std::wstring root = leaftest::ToWindowsPath(CHECKER_PROJECT_SOURCE_DIR);
    std::string sources;
    for (const std::wstring& folder : folders) {
        const std::wstring directory = root + L"\\" + folder + L"\\";
        for (const wchar_t* pattern : {L"*.cpp", L"*.h"}) {
            WIN32_FIND_DATAW found = {};
            const CFindHandle listing(FindFirstFileW((directory + pattern).c_str(), &found));
            if (!listing.IsValid())
                continue;
            do {
                if (folder + L"\\" + found.cFileName != table)
                    sources += ReadFileBytes(directory + found.cFileName);
            } while (FindNextFileW(listing.Get(), &found));
        }
    }
    return sources;
}

// The text as it stands within a C++ literal (Can not read \"%s\".).
std::string Escaped(const std::wstring& text)
{
    std::string escaped;
    for (const wchar_t character : text) {
        if (character == L'"')
            escaped += "\\\"";
        else
            escaped += static_cast<char>(character);
    }
    return escaped;
}

// The text as a wide literal in C++ source ("Can not read \"%s\"." within L"...").
std::string AsLiteral(const std::wstring& text)
{
    return "L\"" + Escaped(text) + "\"";
}

// The text quoted within a longer literal, as a sentence of a report would quote it ("Open would
// say \"Document not found.\"").
std::string QuotedInLiteral(const std::wstring& text)
{
    return "\\\"" + Escaped(text) + "\\\"";
}

struct NamedText {
    std::string Name;
    std::wstring Text;
};

#define LEAF_NAMED_INSTALLER_TEXT(name, text) {"InstallerText::" #name, text},
#define LEAF_NAMED_LAUNCHER_TEXT(name, text) {"LauncherText::" #name, text},
const std::vector<NamedText> kInstallerTexts = {LEAF_INSTALLER_TEXTS(LEAF_NAMED_INSTALLER_TEXT)};
const std::vector<NamedText> kLauncherTexts = {LEAF_LAUNCHER_TEXTS(LEAF_NAMED_LAUNCHER_TEXT)};

// The checker reads each program's texts from the program's own table. A text of the table that the
// program no longer looks up would make every correct messages file look incomplete; a text that a
// source writes out instead of naming could change there without the table, and so the checker,
// knowing.
TEST(CheckerProgramTexts, AreLookedUpByNameAndWrittenOnlyInTheirTable)
{
    const struct {
        const char* Program;
        const std::vector<NamedText>& Texts;
        std::vector<std::wstring> Folders;
        std::wstring Table;
    } programs[] = {
        {"installer", kInstallerTexts, {L"installer", L"installer\\engine", L"installer\\ui"},
         L"installer\\engine\\InstallerTexts.h"},
        {"launcher", kLauncherTexts, {L"launcher", L"launcher\\engine", L"launcher\\ui"},
         L"launcher\\engine\\LauncherTexts.h"},
    };
    for (const auto& program : programs) {
        const std::string sources = SourcesOf(program.Folders, program.Table);
        ASSERT_FALSE(sources.empty()) << program.Program;
        for (const NamedText& text : program.Texts) {
            EXPECT_NE(sources.find(text.Name), std::string::npos) << program.Program << " never looks up " << text.Name;
            EXPECT_EQ(sources.find(AsLiteral(text.Text)), std::string::npos)
                << program.Program << " writes " << AsLiteral(text.Text) << " instead of " << text.Name;
        }
    }
    EXPECT_EQ(InstallerTexts().size(), kInstallerTexts.size());
    EXPECT_EQ(LauncherTexts().size(), kLauncherTexts.size());
}

// leafcheck's sentences say what a program shows: a text the checker wrote out would stay behind
// when the program's table changes it, and the report would quote words the program no longer
// shows. Its tests, which hold the report's expected words, are not its sources.
TEST(CheckerProgramTexts, TheCheckerQuotesTheProgramsTextsByName)
{
    const std::string sources = SourcesOf({L"checker"}, std::wstring());
    ASSERT_FALSE(sources.empty());
    for (const std::vector<NamedText>* texts : {&kInstallerTexts, &kLauncherTexts}) {
        for (const NamedText& text : *texts) {
            EXPECT_EQ(sources.find(AsLiteral(text.Text)), std::string::npos)
                << "the checker writes " << AsLiteral(text.Text) << " instead of " << text.Name;
            EXPECT_EQ(sources.find(QuotedInLiteral(text.Text)), std::string::npos)
                << "the checker quotes " << QuotedInLiteral(text.Text) << " instead of " << text.Name;
        }
    }
}

}  // namespace
