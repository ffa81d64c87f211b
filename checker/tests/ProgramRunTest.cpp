/*
 * Runs the checker program as a separate command and judges it by its exit code and the text it
 * prints. Most tests build a small medium with CCheckFixture, damage it line by line with
 * ReplaceLine, start the program through RunChecker and search the captured output for expected
 * wording. The exit codes expected here are 0 without errors, 1 for a medium with errors and 2 for
 * a wrong command line. Reports asked for with --json also go through CJsonReader, a small
 * recursive reader that checks form only and keeps no values.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <string>

#include "checker/tests/CheckFixture.h"
#include "checker/tests/CheckerRun.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ProgramPaths.h"

namespace {

// Keeps a path with spaces together as one argument. Under the usual Windows argument rules a path
// ending in a backslash would escape the closing quote, so pass folders without one.
std::wstring Quoted(const std::wstring& path)
{
    return L"\"" + path + L"\"";
}

// A strict reader of one JSON text: true when `text` is exactly one JSON value.
class CJsonReader {
public:
    // Only a reference is kept, so the text must outlive the reader.
    explicit CJsonReader(const std::string& text) : m_text(text) {}

    bool IsOneValue()
    {
        // Blanks after the value are skipped before the end is compared, so a final line break is
        // accepted while a second value or stray text is not.
        return Value() && (SkipBlanks(), m_position == m_text.size());
    }

private:
    void SkipBlanks()
    {
        while (m_position < m_text.size() && std::string(" \t\r\n").find(m_text[m_position]) != std::string::npos)
            ++m_position;
    }
    // Blanks before the expected character are consumed even when the answer is false; the
    // character itself is consumed only on a match. Callers can therefore try one character and
    // then another.
    bool Take(char expected)
    {
        SkipBlanks();
        if (m_position < m_text.size() && m_text[m_position] == expected) {
            ++m_position;
            return true;
        }
        return false;
    }
    bool Word(const char* word)
    {
        const std::string text(word);
        // compare() stops at the end of the text, so a cut-off word such as "tru" is unequal
        // rather than read past the end.
        if (m_text.compare(m_position, text.size(), text) != 0)
            return false;
        m_position += text.size();
        return true;
    }
    bool String()
    {
        if (!Take('"'))
            return false;
        while (m_position < m_text.size()) {
            const unsigned char character = static_cast<unsigned char>(m_text[m_position++]);
            if (character == '"')
                return true;
            // A raw control character inside a string is refused, so a line break or tab from the
            // medium that the report failed to escape makes the whole parse fail.
            if (character < 0x20)
                return false;
            // The character after a backslash is consumed here, so an escaped quote does not end
            // the string.
            if (character == '\\') {
                if (m_position >= m_text.size())
                    return false;
                const char escape = m_text[m_position++];
                if (escape == 'u') {
                    for (int digit = 0; digit < 4; ++digit) {
                        if (m_position >= m_text.size() || !isxdigit(static_cast<unsigned char>(m_text[m_position++])))
                            return false;
                    }
                } else if (std::string("\"\\/bfnrt").find(escape) == std::string::npos) {
                    return false;
                }
            }
        }
        return false;
    }
    bool Number()
    {
        const size_t start = m_position;
        if (m_position < m_text.size() && m_text[m_position] == '-')
            ++m_position;
        while (m_position < m_text.size() && isdigit(static_cast<unsigned char>(m_text[m_position])))
            ++m_position;
        return m_position > start;
    }
    // Expects the opening bracket to be consumed already. With `members` each value needs a string
    // key and a colon before it.
    bool Sequence(char close, bool members)
    {
        // Lets an empty object or array through. The close is not tried again right after a comma,
        // so "[1,]" fails: Value() meets the bracket and finds no number there.
        if (Take(close))
            return true;
        do {
            if (members && !(String() && Take(':')))
                return false;
            if (!Value())
                return false;
        } while (Take(','));
        return Take(close);
    }
    // Chooses the reader by the first character that is not blank. Brackets are stepped over here
    // because Sequence() starts behind them, while the quote stays for String() to take.
    // Sequence() calls back into this method, so nesting uses the call stack.
    bool Value()
    {
        SkipBlanks();
        if (m_position >= m_text.size())
            return false;
        switch (m_text[m_position]) {
        case '{':
            ++m_position;
            return Sequence('}', true);
        case '[':
            ++m_position;
            return Sequence(']', false);
        case '"':
            return String();
        case 't':
            return Word("true");
        case 'f':
            return Word("false");
        case 'n':
            return Word("null");
        default:
            return Number();
        }
    }

    const std::string& m_text;
    size_t m_position = 0;
};

TEST(CheckerProgram, DemoMediumChecksClean)
{
    CheckerRun run;
    // ASSERT stops the test when the program could not be run, since the checks below would then
    // judge an empty result.
    ASSERT_TRUE(RunChecker(Quoted(leaftest::ToWindowsPath(CHECKER_DEMO_MEDIUM)), run));
    EXPECT_EQ(run.ExitCode, 0u) << run.Output;
    EXPECT_NE(run.Output.find("0 errors, 0 warnings, "), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find(": nothing would fail"), std::string::npos) << run.Output;
}

TEST(CheckerProgram, FaultyMediumFailsWithItsLine)
{
    CCheckFixture medium;
    ASSERT_TRUE(medium.ReplaceLine(L"Setup\\Leafset.properties", L"Version=", L"Version=3 ;first release"));
    CheckerRun run;
    ASSERT_TRUE(RunChecker(Quoted(medium.Root()), run));
    EXPECT_EQ(run.ExitCode, 1u) << run.Output;
    // The quoted value keeps the blank before the semicolon: "3 ;first release" is reported as '3
    // '. The 9 is the line of Version in the fixture's file, which other tests here expect too, so
    // moving that line means changing them together.
    EXPECT_NE(run.Output.find("Setup\\Leafset.properties:9: error: Version is not a plain number: '3 ' "),
              std::string::npos)
        << run.Output;
    EXPECT_NE(run.Output.find("1 error, 0 warnings, "), std::string::npos) << run.Output;
}

TEST(CheckerProgram, JsonReportParsesAndCounts)
{
    CCheckFixture medium;
    ASSERT_TRUE(medium.ReplaceLine(L"Messages\\Launcher.properties", L"Install completed.",
                                   L"Install \"completed\"\\\t=Done"));
    ASSERT_TRUE(medium.ReplaceLine(L"Setup\\Leafset.properties", L"Version=", L"Version=0"));
    CheckerRun run;
    ASSERT_TRUE(RunChecker(L"--json " + Quoted(medium.Root()), run));
    EXPECT_EQ(run.ExitCode, 1u) << run.Output;
    // The entire captured output must be one value, so any message printed beside the report fails
    // here.
    EXPECT_TRUE(CJsonReader(run.Output).IsOneValue()) << run.Output;
    EXPECT_NE(run.Output.find("\"errors\": 1,"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("\"warnings\": 1,"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("\"text\": \"'Install \\\"completed\\\"\\\\\\t' is not a text"), std::string::npos)
        << run.Output;
}

TEST(CheckerProgram, UsageErrorsExitWithTwo)
{
    // In turn: no folder, a misspelt option beside a folder that exists, two folders, and a folder
    // that is not there. The second uses "." so that only the option can be at fault.
    const std::wstring cases[] = {L"", L"--verbos .", L"one two", L"\"Z:\\no\\such\\medium\""};
    for (const std::wstring& arguments : cases) {
        CheckerRun run;
        ASSERT_TRUE(RunChecker(arguments, run)) << std::string(arguments.begin(), arguments.end());
        EXPECT_EQ(run.ExitCode, 2u) << std::string(arguments.begin(), arguments.end()) << "\n" << run.Output;
        EXPECT_NE(run.Output.find("usage: leafcheck [--verbose] [--json] <medium folder>"), std::string::npos)
            << run.Output;
    }
}

TEST(CheckerProgram, HelpPrintsTheUsageAndSucceeds)
{
    CheckerRun run;
    ASSERT_TRUE(RunChecker(L"--help", run));
    EXPECT_EQ(run.ExitCode, 0u) << run.Output;
    // A wrong option prints the usage as well, so finding the usage alone would not show that
    // --help is recognized.
    EXPECT_EQ(run.Output.find("unknown option"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("usage: leafcheck [--verbose] [--json] <medium folder>"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("--verbose  lists the infos too"), std::string::npos) << run.Output;
    // It sums up the publisher's guide, which the release carries.
    EXPECT_NE(run.Output.find("the publisher's guide, publishing.md"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("sign-programs medium/start.exe medium/Setup/*/Leafset.exe"), std::string::npos)
        << run.Output;
}

// Infos are counted, and listed only on request, so that the errors and warnings stand out.
TEST(CheckerProgram, ListsInfosOnlyWhenVerbose)
{
    CCheckFixture medium;
    ASSERT_TRUE(medium.ReplaceLine(L"Messages\\Launcher.properties", L"Quit=", L""));
    ASSERT_TRUE(medium.ReplaceLine(L"Setup\\Leafset.properties", L"Version=", L"Version=0"));
    // A missing key has no line to point to, so this finding names the file alone, while the error
    // below carries a line number.
    const std::string info = "Messages\\Launcher.properties: info: 'Quit' is not translated";
    const std::string error = "Setup\\Leafset.properties:9: error: Version is 0";
    CheckerRun brief;
    ASSERT_TRUE(RunChecker(Quoted(medium.Root()), brief));
    EXPECT_EQ(brief.ExitCode, 1u) << brief.Output;
    EXPECT_NE(brief.Output.find(error), std::string::npos) << brief.Output;
    EXPECT_EQ(brief.Output.find(info), std::string::npos) << brief.Output;
    // The line breaks on both sides require the note to be a line of its own. The 4 counts infos
    // of the whole medium, so a fixture change that adds or removes one must be followed here and
    // in the summary below.
    EXPECT_NE(brief.Output.find("\n4 infos not shown; --verbose lists them\n"), std::string::npos) << brief.Output;
    EXPECT_NE(brief.Output.find("1 error, 0 warnings, 4 infos: the medium would fail"), std::string::npos)
        << brief.Output;

    CheckerRun verbose;
    ASSERT_TRUE(RunChecker(L"--verbose " + Quoted(medium.Root()), verbose));
    EXPECT_EQ(verbose.ExitCode, 1u) << verbose.Output;
    EXPECT_NE(verbose.Output.find(error), std::string::npos) << verbose.Output;
    EXPECT_NE(verbose.Output.find(info), std::string::npos) << verbose.Output;
    EXPECT_EQ(verbose.Output.find("not shown"), std::string::npos) << verbose.Output;
}

TEST(CheckerProgram, JsonGivesEachLanguageAsFields)
{
    CCheckFixture medium;
    CheckerRun run;
    ASSERT_TRUE(RunChecker(L"--json " + Quoted(medium.Root()), run));
    EXPECT_EQ(run.ExitCode, 0u) << run.Output;
    EXPECT_TRUE(CJsonReader(run.Output).IsOneValue()) << run.Output;
    // One unbroken piece of the report, so names, order and spacing are all fixed by it. Each
    // backslash of a path is doubled once for JSON and again for C++. The version, sizes and
    // lengths appear again in ChecksAnInstallerFolderAlone and change with the fixture.
    const std::string fields =
        "{\"configuration\": \"Configuration\\\\Leafrun.properties\", \"language\": \"English\", \"listed\": true, "
        "\"document\": \"Manual\\\\index.html\", \"installer\": \"Setup\\\\Leafset.exe\", "
        "\"settings\": \"Setup\\\\Leafset.properties\", \"installs\": true, \"manual\": \"Fixture Manual\", "
        "\"destination\": \"the user's Documents\\\\Leafcheck Fixture\\\\Manual\", \"version\": 3, "
        "\"files\": 2, \"bytes\": 40, \"deepest\": 41, \"longest_destination\": 223}";
    EXPECT_NE(run.Output.find(fields), std::string::npos) << run.Output;
}

// One Setup\<language> folder is checked as that installer alone, without the medium around it.
TEST(CheckerProgram, ChecksAnInstallerFolderAlone)
{
    CCheckFixture medium;
    // With start.exe gone, any look at the medium around the folder could show up as a finding.
    ASSERT_TRUE(medium.Remove(L"start.exe"));
    ASSERT_TRUE(medium.ReplaceLine(L"Setup\\Leafset.properties", L"Version=", L"Version=3 ;first release"));
    CheckerRun run;
    ASSERT_TRUE(RunChecker(Quoted(medium.PathOf(L"Setup")), run));
    EXPECT_EQ(run.ExitCode, 1u) << run.Output;
    // rfind() from position 0 matches only at the very start, so the output must open with this
    // path, given relative to the checked folder and without "Setup\".
    EXPECT_EQ(run.Output.rfind("Leafset.properties:9: error: Version is not a plain number: '3 ' ", 0), 0u)
        << run.Output;
    EXPECT_EQ(run.Output.find("Setup\\Leafset.properties"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("start.exe"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("Leafrun"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("1 error, 0 warnings, "), std::string::npos) << run.Output;

    // Repairs the version but leaves start.exe missing, so exit code 0 shows that the installer
    // folder is judged alone.
    ASSERT_TRUE(medium.ReplaceLine(L"Setup\\Leafset.properties", L"Version=", L"Version=3"));
    CheckerRun clean;
    ASSERT_TRUE(RunChecker(Quoted(medium.PathOf(L"Setup")), clean));
    EXPECT_EQ(clean.ExitCode, 0u) << clean.Output;
    EXPECT_NE(clean.Output.find("Leafset.properties (read for users whose language has no file of its own, "
                                "nor its default region): installs 'Fixture Manual' version 3 (2 files, "
                                "40 bytes) into the user's Documents\\Leafcheck Fixture\\Manual; the deepest path lies 41 "
                                "characters below the Documents folder, so it installs for a Documents folder of up "
                                "to 223 characters"),
              std::string::npos)
        << clean.Output;
}

// The controls of a terminal that a text of the medium holds, as the output shows them: none.
std::string RawControls(const std::string& output)
{
    std::string found;
    // Decoding first matters: the bytes 80 to 9F also occur inside ordinary UTF-8 characters and
    // would be mistaken for C1 controls.
    for (const wchar_t character : leaftest::FromUtf8(output)) {
        // The line feed is let through because the report ends its own lines with it; a carriage
        // return counts as a find.
        if ((character < 0x20 && character != L'\n') || (character >= 0x7F && character <= 0x9F) ||
            character == 0x2028 || character == 0x2029 || character == 0x202E)
            found += " U+" + std::to_string(static_cast<unsigned>(character));
    }
    return found;
}

// Values and keys of the medium that hold escape sequences, line breaks, C1 controls and a bidi
// override reach the terminal written out, each within its own line of the report.
TEST(CheckerProgram, ShowsTheMediumsControlCharactersWrittenOut)
{
    CCheckFixture medium;
    ASSERT_TRUE(medium.ReplaceLine(
        L"Setup\\Leafset.properties", L"ManualName=",
        L"ManualName=Fixture\x1B[2J\rstart.exe:0: error: forged\u2028\u202Eeman\u0085\x7F."));
    ASSERT_TRUE(medium.ReplaceLine(L"Messages\\Launcher.properties", L"Quit=", L"Quit\x1B[5m\x07\tx=Quit"));
    const std::string manualName = "Fixture\\x1B[2J\\rstart.exe:0: error: forged\\u2028\\u202Eeman\\x85\\x7F.";

    CheckerRun text;
    // --verbose brings the infos into the output too, so their texts are searched for controls as
    // well.
    ASSERT_TRUE(RunChecker(L"--verbose " + Quoted(medium.Root()), text));
    // An unknown key is only a warning, and warnings alone leave the exit code at 0.
    EXPECT_EQ(text.ExitCode, 0u) << text.Output;
    EXPECT_EQ(RawControls(text.Output), "") << text.Output;
    EXPECT_NE(text.Output.find("installs '" + manualName + "' version 3"), std::string::npos) << text.Output;
    EXPECT_NE(text.Output.find("Messages\\Launcher.properties:4: warning: 'Quit\\x1B[5m\\x07\\tx' is not a text"),
              std::string::npos)
        << text.Output;
    // The imitation may appear within a line, but never at the start of one, where it would read
    // as a real finding.
    EXPECT_EQ(text.Output.find("\nstart.exe:0: error: forged"), std::string::npos) << text.Output;

    CheckerRun json;
    ASSERT_TRUE(RunChecker(L"--json " + Quoted(medium.Root()), json));
    EXPECT_TRUE(CJsonReader(json.Output).IsOneValue()) << json.Output;
    EXPECT_EQ(RawControls(json.Output), "") << json.Output;
    EXPECT_NE(json.Output.find("\"manual\": \"Fixture\\u001b[2J\\rstart.exe:0: error: "
                               "forged\\u2028\\u202eeman\\u0085\\u007f.\""),
              std::string::npos)
        << json.Output;
}

}  // namespace

namespace {

// With an entry, the summary says that the manual is listed on its own and which record it shares.
TEST(CheckerProgram, SaysThatAManualWithAnEntryIsListedOnItsOwn)
{
    CCheckFixture medium;
    // The line break in the replacement turns one line into two, which adds the UninstallEntry
    // setting behind the name.
    ASSERT_TRUE(medium.ReplaceLine(L"Setup\\Leafset.properties", L"ManualName=", L"ManualName=Fixture Manual\nUninstallEntry=true"));
    CheckerRun text;
    ASSERT_TRUE(RunChecker(Quoted(medium.Root()), text));
    EXPECT_EQ(text.ExitCode, 0u) << text.Output;
    EXPECT_NE(text.Output.find(", listed on its own among the installed programs (record Leafcheck Fixtures\\Fixture\\Fixture One, shared with every manual of those names)"),
              std::string::npos)
        << text.Output;
}

}  // namespace
