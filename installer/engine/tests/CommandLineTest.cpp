/*
 * Tests how the text of a command line becomes a run request: the job, the caller's numbers, and
 * the quiet, log and manual options. Each test walks a table of texts with the expected fields and
 * names the text in the trace when a row fails. The first table covers jobs and numbers, the
 * second the options beside either job, and the last quoted values, including those written by
 * ValueToken and read back.
 */
#include <gtest/gtest.h>

#include "installer/engine/CommandLine.h"

namespace {

struct CommandLineCase {
    const wchar_t* Text;
    // The last job word wins, and case counts: "uninstall install" gives Install, "Install" gives
    // None. A value after the word is ignored, as in "install=anything".
    RunMode Mode;
    // Read as hexadecimal, with or without 0x: handle=1A2B and handle=0x1A2B both give 0x1A2B. A
    // value that is no number, or an empty one, leaves the earlier handle standing.
    uint32_t Window;
    uint32_t Message;
    uint32_t ApplicationId;
    // Read as signed decimal, so -5 is taken. A number with anything behind it is refused whole:
    // 10s does not count as 10. A refused, empty or zero value keeps the earlier one, so
    // "timeout=30 timeout=0" gives 30.
    int32_t Timeout;
};

// Only blanks part the words. In "install\thandle=1" the tab joins both into one unknown word, so
// not even the job is found, yet a tab right before the digits is skipped, as in "handle=\t1A".
// Blanks around '=' break the pair: "handle = 1A2B" is three words and sets nothing. Unknown names
// are passed over without spoiling the rest of the line.
const CommandLineCase kCases[] = {
    {L"", RunMode::None, 0, 0, 0, 0},
    {L"   ", RunMode::None, 0, 0, 0, 0},
    {L"install", RunMode::Install, 0, 0, 0, 0},
    {L"uninstall", RunMode::Uninstall, 0, 0, 0, 0},
    {L"uninstall install", RunMode::Install, 0, 0, 0, 0},
    {L"install uninstall", RunMode::Uninstall, 0, 0, 0, 0},
    {L"Install", RunMode::None, 0, 0, 0, 0},
    {L"install=anything", RunMode::Install, 0, 0, 0, 0},
    {L"install handle=1A2B messageid=8001 applicationid=7 timeout=10", RunMode::Install, 0x1A2B,
     0x8001, 7, 10},
    {L"  install   handle=0x1A2B  ", RunMode::Install, 0x1A2B, 0, 0, 0},
    {L"install handle=ffffffff", RunMode::Install, 0xFFFFFFFF, 0, 0, 0},
    {L"install handle=\t1A", RunMode::Install, 0x1A, 0, 0, 0},
    {L"install handle=1A2B messageid=8001", RunMode::Install, 0x1A2B, 0x8001, 0, 0},
    {L"install timeout=10s", RunMode::Install, 0, 0, 0, 0},
    {L"install timeout=30 timeout=10s", RunMode::Install, 0, 0, 0, 30},
    {L"install timeout=30 timeout=", RunMode::Install, 0, 0, 0, 30},
    {L"install timeout=30 timeout=0", RunMode::Install, 0, 0, 0, 30},
    {L"install timeout=30 timeout=12", RunMode::Install, 0, 0, 0, 12},
    {L"install timeout=-5", RunMode::Install, 0, 0, 0, -5},
    {L"install timeout=1A", RunMode::Install, 0, 0, 0, 0},
    {L"install handle=1A2B handle=zz handle=", RunMode::Install, 0x1A2B, 0, 0, 0},
    {L"install messageid=8001=2", RunMode::Install, 0, 0, 0, 0},
    {L"install handle = 1A2B", RunMode::Install, 0, 0, 0, 0},
    {L"install\thandle=1", RunMode::None, 0, 0, 0, 0},
    {L"install HANDLE=1 MessageId=2 applicationID=3 Timeout=4", RunMode::Install, 0, 0, 0, 0},
    {L"install unknown=5 applicationid=0x10", RunMode::Install, 0, 0, 0x10, 0},
};

}  // namespace

TEST(CommandLine, ParsesEveryCase)
{
    for (const CommandLineCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "command line \"" << c.Text << "\"");
        const RunRequest request = ParseCommandLine(c.Text);
        EXPECT_EQ(c.Mode, request.Mode);
        EXPECT_EQ(c.Window, request.Window);
        EXPECT_EQ(c.Message, request.Message);
        EXPECT_EQ(c.ApplicationId, request.ApplicationId);
        EXPECT_EQ(c.Timeout, request.Timeout);
        // No row names quiet or log, so both options must keep their defaults.
        EXPECT_FALSE(request.Options.Quiet);
        EXPECT_EQ(request.Options.LogFile, L"");
    }
}

TEST(CommandLine, QuietAndTheLogFileGoWithEitherJob)
{
    // The name ends at the first '=', so "log=b=c.log" gives the file b=c.log. The word quiet
    // counts whatever its value, even in "quiet=no". A later log replaces an earlier one, but an
    // empty "log=" or a bare "log" does not: "log=a.log log=" keeps a.log.
    const struct {
        const wchar_t* Text;
        RunMode Mode;
        bool Quiet;
        const wchar_t* LogFile;
    } cases[] = {
        {L"install quiet", RunMode::Install, true, L""},
        {L"quiet uninstall", RunMode::Uninstall, true, L""},
        {L"quiet", RunMode::None, true, L""},
        {L"uninstall quiet=no", RunMode::Uninstall, true, L""},
        {L"install Quiet QUIET", RunMode::Install, false, L""},
        {L"install log=C:\\Logs\\leaf.log", RunMode::Install, false, L"C:\\Logs\\leaf.log"},
        {L"uninstall quiet log=a.log log=b=c.log", RunMode::Uninstall, true, L"b=c.log"},
        {L"install log=a.log log=", RunMode::Install, false, L"a.log"},
        {L"install log", RunMode::Install, false, L""},
        {L"install LOG=a.log", RunMode::Install, false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command line \"" << c.Text << "\"");
        const RunRequest request = ParseCommandLine(c.Text);
        EXPECT_EQ(request.Mode, c.Mode);
        EXPECT_EQ(request.Options.Quiet, c.Quiet);
        EXPECT_EQ(request.Options.LogFile, c.LogFile);
    }
}

namespace {

// The options of an uninstall command line.
RunOptions UninstallOptions(const std::wstring& text)
{
    const RunRequest request = ParseCommandLine(text);
    // EXPECT and not ASSERT, as a fatal assertion of GoogleTest can only stand in a function that
    // returns void.
    EXPECT_EQ(request.Mode, RunMode::Uninstall);
    return request.Options;
}

}  // namespace

TEST(CommandLine, AQuotedLogFileOrManualMayHoldBlanksAndIsHandedOnSo)
{
    const struct {
        // A string of its own rather than a literal's pointer, because the last rows are put
        // together at run time with ValueToken.
        std::wstring Text;
        const wchar_t* LogFile;
        // Blanks inside a closed pair of quotes belong to the value and the quotes are dropped,
        // even where no blank needed them: manual="Guide" gives Guide. The words after the closing
        // quote are read as usual.
        const wchar_t* Manual;
    } cases[] = {
        {L"uninstall log=C:\\logs\\run.log quiet", L"C:\\logs\\run.log", L""},
        {L"uninstall log=\"C:\\My Logs\\run one.log\" quiet", L"C:\\My Logs\\run one.log", L""},
        {L"uninstall quiet log=\"C:\\My Logs\\run.log\"", L"C:\\My Logs\\run.log", L""},
        // Without its closing quote the value ends at the blank, as any other.
        {L"uninstall log=\"C:\\My Logs\\run.log", L"\"C:\\My", L""},
        {L"uninstall log=\"\" quiet", L"", L""},
        {L"uninstall manual=Manuals\\Guide", L"", L"Manuals\\Guide"},
        {L"uninstall manual=\"User Guide\\English\" quiet", L"", L"User Guide\\English"},
        {L"uninstall manual=\"Guide\" log=\"C:\\My Logs\\a.log\"", L"C:\\My Logs\\a.log", L"Guide"},
        {L"uninstall manual= quiet", L"", L""},
        // As a hand-over writes them.
        {L"uninstall " + ValueToken(L"manual", L"My Guide\\de") + L" " + ValueToken(L"log", L"C:\\a b\\c.log"),
         L"C:\\a b\\c.log", L"My Guide\\de"},
        {L"uninstall " + ValueToken(L"log", L"C:\\logs\\run.log"), L"C:\\logs\\run.log", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command line \"" << c.Text << "\"");
        const RunOptions options = UninstallOptions(c.Text);
        // For the ValueToken rows this is a round trip: what one side writes, the parser must give
        // back unchanged, with blanks or without.
        EXPECT_EQ(options.LogFile, c.LogFile);
        EXPECT_EQ(options.Manual, c.Manual);
    }
}
