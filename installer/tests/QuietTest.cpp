/*
 * Runs the installer as a child process, mostly with `quiet`, and checks it from outside: exit
 * code, codes sent to the caller's window, windows seen, files left on the disk and the lines of
 * its log. RunQuietly does one such run and gathers the results in a QuietRun; Steps then drops
 * the log's first line so that a test can compare the rest. Logs go to a scratch folder, and runs
 * that use the default log there share one file, so the order of runs in a test decides what a
 * later one reads back. One test runs without `quiet` to check that message boxes and their
 * answers are logged too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <functional>

#include "common/KernelHandle.h"
#include "installer/tests/InstalledManual.h"
#include "installer/tests/RunningInstaller.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ScratchFolder.h"
#include "tests/driver/Wait.h"

namespace {

using Codes = std::vector<WPARAM>;

// "2026-12-19 03:40:12.345 ": the local time that starts every line of the log.
bool StartsWithTime(const std::wstring& line)
{
    // `d` stands for a digit, any other character for itself. The pattern is 24 characters long,
    // the length RunQuietly cuts off each line.
    const std::wstring pattern = L"dddd-dd-dd dd:dd:dd.ddd ";
    if (line.size() < pattern.size())
        return false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == L'd' ? !iswdigit(line[i]) : line[i] != pattern[i])
            return false;
    }
    return true;
}

// What a quiet run did: its exit code, what its caller heard, whether a window of it was ever
// seen, and its log's lines without their times.
struct QuietRun {
    // Not an exit code a test expects, so a run whose code was never read does not pass for a
    // success.
    DWORD exitCode = STILL_ACTIVE;
    Codes codes;
    bool windowSeen = false;
    std::vector<std::wstring> log;
};

// Runs `<job> quiet [log=<file>]` with the temporary folder `temp`, watching for windows of the
// process until it ends, and reads the log from `logFile` (the one named, or the default).
QuietRun RunQuietly(const CInstallerMedium& medium, const std::wstring& job, const std::wstring& namedLog,
                    const leaftest::CScratchFolder& temp)
{
    // The function returns a value, so the checks here are EXPECT_: googletest allows ASSERT_ only
    // where the return type is void. A failed check is reported and the run goes on to the log.
    QuietRun run;
    // Made before the process starts, because its parameters go on the command line.
    leaftest::CCallerWindow caller;
    leaftest::CChildProcess process;
    std::wstring arguments = caller.Parameters(7) + L" " + job + L" quiet";
    if (!namedLog.empty())
        arguments += L" log=" + namedLog;
    // Windows looks at TMP before TEMP when it is asked for the temporary folder, so both are set.
    EXPECT_TRUE(process.Start(medium.Program(), arguments, {L"TEMP=" + temp.Path(), L"TMP=" + temp.Path()}));
    // A retry box nobody answers would hold the process past the limit.
    EXPECT_TRUE(leaftest::WaitUntil(
        [&] {
            // Once set, the flag stays set. Windows are looked for before the process is asked
            // whether it still runs, so the last round looks for them too.
            if (!leaftest::TopLevelWindows(process.Id()).empty())
                run.windowSeen = true;
            return !process.IsRunning();
        },
        kStartLimit));
    run.exitCode = process.ExitCode();
    run.codes = caller.Codes();

    std::string bytes;
    // The whole file is read, so lines an earlier run left in the same log are returned as well.
    EXPECT_TRUE(leaftest::ReadBytes(namedLog.empty() ? temp.PathOf(L"Leafset.log") : namedLog, bytes));
    const std::wstring text = leaftest::FromUtf8(bytes);
    // After a final CR LF `start` equals the size and the loop ends without adding an empty line.
    // Without one, the rest of the text becomes the last line.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(L"\r\n", start);
        EXPECT_NE(end, std::wstring::npos) << "the last line ends with CR LF";
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring line = text.substr(start, end - start);
        EXPECT_TRUE(StartsWithTime(line)) << leaftest::ToUtf8(line);
        // A line too short to hold a time and some text is kept whole, so that it shows up in a
        // failed comparison.
        run.log.push_back(line.size() > 24 ? line.substr(24) : line);
        start = end + 2;
    }
    return run;
}

// The log after its first line, which names the program and its command line.
std::vector<std::wstring> Steps(const QuietRun& run, const CInstallerMedium& medium)
{
    // Without this an empty log would reach front(), which needs at least one line.
    if (run.log.empty())
        return {};
    EXPECT_EQ(run.log.front().rfind(L"Started: " + medium.Program() + L" ", 0), 0u) << leaftest::ToUtf8(run.log.front());
    return std::vector<std::wstring>(run.log.begin() + 1, run.log.end());
}

std::wstring SettingsLine(const CInstallerMedium& medium)
{
    return L"Settings read from " + medium.Folder().PathOf(L"Leafset.properties");
}

std::wstring MessagesLine(const CInstallerMedium& medium)
{
    return L"Messages read from " + medium.Folder().PathOf(L"messages.properties");
}

// The record's path up to its last backslash; the list of what was installed lies in the same
// folder.
std::wstring RecordFolder(const CInstallerMedium& medium)
{
    const std::wstring file = medium.RecordFile();
    return file.substr(0, file.rfind(L'\\'));
}

}  // namespace

TEST(Quiet, InstallsAndRemovesWithoutAWindowAndLogsEachStep)
{
    leaftest::CScratchFolder temp;
    CInstallerMedium medium;
    ASSERT_TRUE(medium.Write());
    ASSERT_TRUE(medium.WriteManualFile(L"index.html", "<html>guide</html>"));
    // The two pages and the folder `pages` are the 3 entries in the log below, and 18 + 3 bytes
    // make its 21.
    ASSERT_TRUE(medium.WriteManualFile(L"pages\\one.html", "one"));

    // No file named: the log goes to the temporary folder.
    const QuietRun install = RunQuietly(medium, L"install", L"", temp);
    EXPECT_EQ(install.exitCode, 0u);
    // The codes are compared as a sequence, so their order counts as well as their values. In
    // these tests a second code of 2 goes with exit code 0, a second 1 with exit code 2, and a
    // second 0 with exit code 1.
    EXPECT_EQ(install.codes, Codes({4, 2}));
    EXPECT_FALSE(install.windowSeen);
    EXPECT_TRUE(leaftest::PathExists(medium.ManualFolder() + L"\\pages\\one.html"));
    EXPECT_TRUE(leaftest::PathExists(medium.DesktopShortcut()));
    EXPECT_TRUE(leaftest::PathExists(medium.StartMenuShortcut()));
    EXPECT_TRUE(leaftest::PathExists(medium.RecordFile()));
    EXPECT_EQ(Steps(install, medium),
              (std::vector<std::wstring>{
                  SettingsLine(medium),
                  MessagesLine(medium),
                  L"Nothing recorded in " + medium.RecordFile() + L"; the destination is " + medium.Destination(),
                  L"Listed 3 entries of 21 bytes in " + medium.Source(),
                  L"Installing 'Test Guide' version 1 into " + medium.ManualFolder(),
                  L"Copied 3 of 3 entries.",
                  L"Made 2 shortcuts.",
                  L"Recorded the installation in " + medium.RecordFile(),
                  L"Installation completed.",
                  L"Exit code 0",
              }));

    // With a log of its own, the removal adds nothing to the default log, which the last run below
    // compares with the installation's lines.
    const std::wstring named = temp.PathOf(L"removal.log");
    const QuietRun removal = RunQuietly(medium, L"uninstall", named, temp);
    EXPECT_EQ(removal.exitCode, 0u);
    EXPECT_EQ(removal.codes, Codes({4, 2}));
    EXPECT_FALSE(removal.windowSeen);
    EXPECT_FALSE(leaftest::PathExists(medium.ManualFolder()));
    EXPECT_FALSE(leaftest::PathExists(medium.DesktopShortcut()));
    EXPECT_FALSE(leaftest::PathExists(medium.StartMenuShortcut()));
    EXPECT_FALSE(leaftest::PathExists(medium.RecordFile()));
    EXPECT_EQ(Steps(removal, medium),
              (std::vector<std::wstring>{
                  SettingsLine(medium),
                  MessagesLine(medium),
                  L"Record " + medium.RecordFile() + L": 'Test Guide' version 1 below " + medium.Destination(),
                  L"The removal is taken as confirmed.",
                  L"Removing 3 entries of 'Test Guide' from " + medium.ManualFolder(),
                  L"Removed the manual and 2 shortcuts.",
                  L"Deleted the record in " + RecordFolder(medium),
                  L"Removal completed.",
                  L"Exit code 0",
              }));
    // Nothing is left to remove; the default log keeps the installation's lines before this run's.
    const QuietRun again = RunQuietly(medium, L"uninstall", L"", temp);
    EXPECT_EQ(again.exitCode, 2u);
    EXPECT_EQ(again.codes, Codes({4, 1}));
    // The installation wrote 11 lines, its first one included, so 19 are expected here. The count
    // has to hold before the ranges below are taken, since they reach `install.log.size()` lines
    // in from the start and 3 back from the end.
    ASSERT_EQ(again.log.size(), install.log.size() + 8);
    EXPECT_EQ(std::vector<std::wstring>(again.log.begin(), again.log.begin() + install.log.size()), install.log);
    EXPECT_EQ(std::vector<std::wstring>(again.log.end() - 3, again.log.end()),
              (std::vector<std::wstring>{L"Message: Manual not found. Answer: OK", L"Removal cancelled.",
                                         L"Exit code 2"}));
}

TEST(Quiet, AFailureEndsWithOneAndTheMessageInTheLog)
{
    leaftest::CScratchFolder temp;
    CInstallerMedium medium;
    // Set before Write, which puts the settings on the medium.
    medium.settings[L"RequireSpace"] = L"1000000000000000000";
    ASSERT_TRUE(medium.Write());
    ASSERT_TRUE(medium.WriteManualFile(L"index.html", "guide"));
    const QuietRun run = RunQuietly(medium, L"install", temp.PathOf(L"failed.log"), temp);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(run.codes, Codes({4, 0}));
    EXPECT_FALSE(run.windowSeen);
    // The space is checked before the manual folder is made.
    EXPECT_FALSE(leaftest::PathExists(medium.ManualFolder()));
    wchar_t space[128];
    // Computed, not written out: 10^18 bytes are 953674316406.25 times 1048576, and the format
    // rounds that to one decimal.
    swprintf(space, 128, L"Not enough drive space. Require %.1f mega bytes.", 1e18 / 1048576.0);
    const std::vector<std::wstring> steps = Steps(run, medium);
    // Fixed places are read below, so the number of lines is checked first. The first three lines
    // come before the failure and are not compared.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[3], L"Message: " + std::wstring(space) + L" Answer: OK");
    EXPECT_EQ(steps[4], L"Installation failed.");
    EXPECT_EQ(steps[5], L"Exit code 1");
}

TEST(Quiet, AHeldFileCancelsTheRemovalAtOnceAndAFailedLoadEndsBeforeIt)
{
    leaftest::CScratchFolder temp;
    {
        CInstalledManual installed;
        const std::wstring held = installed.medium.ManualFolder() + L"\\index.html";
        // A share mode of 0 keeps other processes from opening or deleting the file while this
        // handle is open. Declared after `installed`, the handle is closed before that object is
        // destroyed.
        const CKernelHandle file(CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file.IsValid());
        const QuietRun run = RunQuietly(installed.medium, L"uninstall", temp.PathOf(L"held.log"), temp);
        // The quiet run answers the box with Cancel, as the log shows, so it ends although the
        // file is still held.
        EXPECT_EQ(run.exitCode, 2u);
        EXPECT_EQ(run.codes, Codes({4, 1}));
        EXPECT_FALSE(run.windowSeen);
        EXPECT_TRUE(leaftest::PathExists(held));
        EXPECT_TRUE(leaftest::PathExists(installed.medium.RecordFile()));
        const std::vector<std::wstring> steps = Steps(run, installed.medium);
        // Three lines must exist before a range is taken from the end.
        ASSERT_GE(steps.size(), 3u);
        EXPECT_EQ(std::vector<std::wstring>(steps.end() - 3, steps.end()),
                  (std::vector<std::wstring>{L"Message: Can not delete \"" + held + L"\". Answer: Cancel",
                                             L"Removal cancelled.", L"Exit code 2"}));
    }
    {
        CInstalledManual installed;
        // A record without its size is inconsistent: loading fails.
        WritePrivateProfileStringW(L"Install", L"TotalSize", nullptr, installed.medium.RecordFile().c_str());
        const QuietRun run = RunQuietly(installed.medium, L"uninstall", temp.PathOf(L"unloaded.log"), temp);
        EXPECT_EQ(run.exitCode, 1u);
        // Here 0 comes first and 4 second, the reverse of the runs that get past loading.
        EXPECT_EQ(run.codes, Codes({0, 4}));
        EXPECT_FALSE(run.windowSeen);
        EXPECT_TRUE(installed.Untouched());
        // The complete log after its first line: it has no `Message:` line, and none about
        // removing anything.
        EXPECT_EQ(Steps(run, installed.medium),
                  (std::vector<std::wstring>{SettingsLine(installed.medium), MessagesLine(installed.medium),
                                             L"The record is not valid: " + installed.medium.RecordFile(),
                                             L"Exit code 1"}));
    }
}

TEST(Quiet, AnInteractiveRunLogsTheBoxesItShowsAndTheAnswersGiven)
{
    leaftest::CScratchFolder temp;
    CInstallerMedium medium;
    ASSERT_TRUE(medium.Write());
    ASSERT_TRUE(medium.WriteManualFile(L"index.html", "guide"));
    // The manual folder's place is taken by a file until the box is answered.
    ASSERT_TRUE(leaftest::WriteBytes(medium.ManualFolder(), "in the way"));
    const std::wstring logFile = temp.PathOf(L"interactive.log");
    CRunningInstaller installer;
    ASSERT_TRUE(installer.Start(medium, L"install log=" + logFile));
    // The box proves that creating the folder has failed once. Just then is the file deleted, and
    // before the answer, so that Retry finds the place free.
    const leaftest::MessageBoxInfo box = installer.WaitForMessageBox(kStartLimit);
    ASSERT_TRUE(box.window);
    ASSERT_TRUE(DeleteFileW(medium.ManualFolder().c_str()));
    ASSERT_TRUE(leaftest::AnswerMessageBox(box, IDRETRY, kStepLimit));
    DWORD exitCode = STILL_ACTIVE;
    ASSERT_TRUE(installer.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 0u);

    std::string bytes;
    ASSERT_TRUE(leaftest::ReadBytes(logFile, bytes));
    const std::wstring log = leaftest::FromUtf8(bytes);
    // The lines are searched for one by one, so neither their order nor what stands between them
    // is checked. Including CR LF ties the match to the end of a line. The explicit std::wstring
    // gives the list's elements one type, which the loop needs.
    for (const std::wstring& line :
         {L"Message: Can not create \"" + medium.ManualFolder() + L"\". Answer: Retry\r\n",
          std::wstring(L"Installation completed.\r\n"), std::wstring(L"Exit code 0\r\n")})
        EXPECT_NE(log.find(line), std::wstring::npos) << leaftest::ToUtf8(line);
}

TEST(Quiet, ARemovalThatCanNotTellWhatWasInstalledSaysWhyInTheLogAndTakesNothing)
{
    leaftest::CScratchFolder temp;
    CInstallerMedium medium;
    ASSERT_TRUE(medium.Write());
    ASSERT_TRUE(medium.WriteManualFile(L"index.html", "guide"));
    // The list lies beside the record. The log lines expected below name it by this full path.
    const std::wstring list = RecordFolder(medium) + L"\\Installed.txt";
    const struct {
        const char* Name;
        // Damages the installed list in place. It returns void, which lets the lambdas use
        // ASSERT_.
        std::function<void()> Damage;
        std::wstring Reason;
    } cases[] = {
        {"a line no installer writes",
         [&] {
             std::string bytes;
             ASSERT_TRUE(leaftest::ReadBytes(list, bytes));
             const std::wstring line = L"Bogus\tindex.html\r\n";
             bytes.append(reinterpret_cast<const char*>(line.data()), line.size() * sizeof(wchar_t));
             ASSERT_TRUE(leaftest::WriteBytes(list, bytes));
         },
         L"is not valid at line 5"},
        {"the list gone", [&] { ASSERT_TRUE(DeleteFileW(list.c_str())); }, L"that the record names is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a new installation, which works because the case before ended by
        // removing its own. This run uses the default log, which keeps its lines out of
        // damaged.log.
        ASSERT_EQ(RunQuietly(medium, L"install", std::wstring(), temp).exitCode, 0u);
        // The undamaged bytes are kept so that the list can be put back, whether it was changed or
        // deleted.
        std::string written;
        ASSERT_TRUE(leaftest::ReadBytes(list, written));
        c.Damage();
        const QuietRun run = RunQuietly(medium, L"uninstall", temp.PathOf(L"damaged.log"), temp);
        EXPECT_EQ(run.exitCode, 1u);
        // The reason may stand anywhere in the log. The line must begin with the list's path and
        // also contain the case's reason, so a complaint about another file does not count.
        EXPECT_TRUE(std::any_of(run.log.begin(), run.log.end(), [&](const std::wstring& line) {
            return line.rfind(L"The list " + list + L" ", 0) == 0 && line.find(c.Reason) != std::wstring::npos;
        })) << leaftest::ToUtf8(run.log.empty() ? L"" : run.log.back());
        // The page and the record are still there, so the failed run has not begun to remove the
        // manual.
        EXPECT_TRUE(leaftest::PathExists(medium.ManualFolder() + L"\\index.html"));
        EXPECT_TRUE(leaftest::PathExists(medium.RecordFile()));
        // Mended, it removes what was installed.
        ASSERT_TRUE(leaftest::WriteBytes(list, written));
        // This shows that the list alone stopped the removal, and it clears the way for the next
        // case's installation.
        EXPECT_EQ(RunQuietly(medium, L"uninstall", std::wstring(), temp).exitCode, 0u);
        EXPECT_FALSE(leaftest::PathExists(medium.ManualFolder()));
        // The next case logs to the same name. Without the deletion it could find lines of this
        // case there, as the default log shows that an existing log keeps its lines.
        DeleteFileW(temp.PathOf(L"damaged.log").c_str());
    }
}
