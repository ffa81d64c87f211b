/*
 * Command-line entry of the checker: wmain chooses between printing the key reference, assembling
 * a medium and checking a folder. The checks add their findings to a CCheckReport, which is
 * formatted once they are done and whose count of errors decides the exit code. Assemble passes
 * one report through the check of the description, that of the manuals and that of the finished
 * medium. Reports go to standard output and usage or path problems to standard error, both through
 * WriteOut, so a redirected report stays free of problem lines.
 */
#include <windows.h>

#include <string>

#include "checker/AssembleMedium.h"
#include "checker/CheckMedium.h"
#include "checker/DescribedManuals.h"
#include "checker/KeyReference.h"
#include "checker/ReportOutput.h"
#include "checker/VisibleText.h"
#include "common/Utf8Text.h"
#include "common/LoadDllsFromSystemFolderOnly.h"
#include "common/PathHelpers.h"
#include "common/ProgramPath.h"

namespace {

// The process's exit codes, which kUsage promises to callers, so the numbers and that text have to
// change together. Only errors lead to 1; a report with nothing but warnings and infos still ends
// with 0.
const int kNothingFails = 0;
const int kSomethingFails = 1;
const int kUsageError = 2;

// Writes `text` to a console as it is, and anywhere else (a file, a pipe) as UTF-8.
void WriteOut(DWORD which, const std::wstring& text)
{
    const HANDLE stream = GetStdHandle(which);
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only for a console, which tells it from a file or a pipe. The
    // distinction is needed because WriteConsoleW fails on a redirected stream.
    if (GetConsoleMode(stream, &mode)) {
        WriteConsoleW(stream, text.c_str(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    // WriteFile counts bytes and not characters, so the length is taken from the converted text: a
    // letter such as 'é' is one wchar_t but two bytes of UTF-8.
    const std::string bytes = Utf8Text(text);
    WriteFile(stream, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// Goes to standard error after a usage error, and to standard output, followed by kGuide, for
// --help.
const wchar_t kUsage[] =
    L"usage: leafcheck [--verbose] [--json] <medium folder>\n"
    L"       leafcheck [--verbose] [--json] <installer folder>\n"
    L"       leafcheck --reference   prints the reference of every key (docs/keys.md)\n"
    L"       leafcheck --assemble <description> <manuals folder> <new medium folder>\n"
    L"           writes a medium from one manual per language, then checks it\n"
    L"Checks the folder that holds start.exe and its Configuration folder with the rules the launcher\n"
    L"and the installer apply, or one installer's folder (such as Setup\\English) alone, and says\n"
    L"what each language would show and install.\n"
    L"  --verbose  lists the infos too; without it they are only counted\n"
    L"  --json     prints the whole report as one JSON object\n"
    L"  --help     prints this text\n"
    L"Exit code: 0 when nothing would fail, 1 when something would, 2 for a usage error.\n";

// What --help adds: the publisher's guide in short.
const wchar_t kGuide[] =
    L"\n"
    L"Publishing, in short (the publisher's guide, publishing.md, says it in full):\n"
    L"  The manuals folder holds a folder per language (manuals\\English\\index.html ...). The\n"
    L"  description is a UTF-8 properties file: CompanyName, ProductName, ModelName, Version,\n"
    L"  StartDocument (index.html), Languages (names separated by blanks) and per language N\n"
    L"  Languages_N.DisplayName, .ManualName, .FolderName (below the user's Documents), .ShortcutName,\n"
    L"  .Codes (the three-letter codes of its users), .LauncherMessagesFile and .InstallerMessagesFile\n"
    L"  (translations; else an English template); BackgroundFile (460 x 345), InstallArtFile and\n"
    L"  UninstallArtFile (200 x 400), BMP pictures relative to the description. It is checked, with\n"
    L"  the manuals, before anything is written.\n"
    L"  The medium: start.exe, Configuration\\Leafrun.properties and a Leafrun_XXX.properties per code,\n"
    L"  Messages, Pictures, Manual\\<language>, Setup\\<language>\\Leafset.exe with its settings.\n"
    L"  A user gets the file of their own locale's code (FRC), else of their language's default\n"
    L"  region (FRA; ESP for all Spanish), else the plain one; keys.md lists the codes.\n"
    L"  The installer installs for the user who runs it and lists the manual among the installed\n"
    L"  programs, with a copy of itself for the removal; \"Setup\\<language>\\Leafset.exe install quiet\n"
    L"  log=<file>\" (or uninstall) runs it without a window.\n"
    L"  The programs carry the description's company and product in their properties; sign them\n"
    L"  with your own certificate: sign-programs medium/start.exe medium/Setup/*/Leafset.exe (with\n"
    L"  LEAF_SIGN_PKCS12 or LEAF_SIGN_CERT and LEAF_SIGN_KEY, and LEAF_SIGN_TIMESTAMP), then check\n"
    L"  the medium: each signature is verified as Windows verifies it.\n";

// A problem line, which may name paths and values from the command line or a description.
void WriteProblem(const std::wstring& problem)
{
    WriteOut(STD_ERROR_HANDLE, L"leafcheck: " + VisibleText(problem) + L"\n");
}

// Returns the exit code, so that a caller can report the problem and leave in one statement.
int Usage(const std::wstring& problem)
{
    WriteProblem(problem);
    WriteOut(STD_ERROR_HANDLE, kUsage);
    return kUsageError;
}

// The folder as a full path, so that the report names the same files from any current folder.
std::wstring FullPath(const std::wstring& path)
{
    wchar_t full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    // On success the length leaves out the closing null; when the buffer is too small it is the
    // size needed, which is at least MAX_PATH here. Both failures give an empty path, which the
    // callers have to test for.
    if (length == 0 || length >= MAX_PATH)
        return std::wstring();
    std::wstring result(full, length);
    // Drops closing backslashes, so `D:\Medium\` becomes `D:\Medium`, but stops at three
    // characters: `D:\` has to stay a root, since `D:` alone means the current folder of that
    // drive.
    while (result.size() > 3 && result.back() == L'\\')
        result.pop_back();
    return result;
}

// Assembles a medium with the start.exe and Leafset.exe beside this program, then checks it. The
// description and the manuals are checked first: nothing is written for one with an error.
int Assemble(const std::wstring& descriptionPath, const std::wstring& manuals, const std::wstring& medium)
{
    CCheckReport report;
    MediumDescription read;
    const std::wstring manualsFolder = FullPath(manuals);
    // The manuals are checked only against a description that was read. The path goes in twice: in
    // full to open the file, and as typed to name it in the report.
    if (ReadMediumDescription(FullPath(descriptionPath), descriptionPath, read, report))
        CheckDescribedManuals(read, manualsFolder, descriptionPath, report);
    // This count alone stops the assembly, so a description that cannot be read has to leave an
    // error in the report.
    if (report.Count(Severity::Error) != 0) {
        WriteOut(STD_OUTPUT_HANDLE, FormatReportText(report, false));
        WriteProblem(L"no medium was written");
        return kSomethingFails;
    }
    const std::wstring folder = FullPath(medium);
    std::wstring problem;
    // An empty folder skips AssembleMedium and leaves `problem` empty, which is how the message
    // below tells an unusable path from a failed assembly.
    if (folder.empty() || !AssembleMedium(read, manualsFolder, ParentPath(ProgramPath()), folder, problem)) {
        // Without an error there may still be warnings about the description or the manuals, and
        // they are shown before the reason for the failure.
        if (!report.Findings().empty())
            WriteOut(STD_OUTPUT_HANDLE, FormatReportText(report, false));
        WriteProblem(problem.empty() ? medium + L" is not a usable path" : problem);
        return kSomethingFails;
    }
    // Adds to the findings about the description, so the one report printed below covers both, and
    // an error in the finished medium also gives exit code 1.
    CheckMedium(folder, report);
    WriteOut(STD_OUTPUT_HANDLE, FormatReportText(report, false));
    return report.Count(Severity::Error) ? kSomethingFails : kNothingFails;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    // Comes before all other work, because it can only govern the DLLs that are loaded after it.
    LoadDllsFromSystemFolderOnly();

    // Taken only as the sole argument; together with others it reaches the loop below and is
    // refused as an unknown option.
    if (argc == 2 && std::wstring(argv[1]) == L"--reference") {
        WriteOut(STD_OUTPUT_HANDLE, KeyReferenceMarkdown());
        return kNothingFails;
    }
    if (argc >= 2 && std::wstring(argv[1]) == L"--assemble") {
        // Five counts the program's own name, --assemble and its three paths. The option is
        // recognised only in first place, so --json or --verbose cannot be combined with it.
        if (argc != 5)
            return Usage(L"--assemble takes a description, a manuals folder and a new medium folder");
        return Assemble(argv[2], argv[3], argv[4]);
    }

    bool json = false;
    bool verbose = false;
    std::wstring medium;
    for (int index = 1; index < argc; ++index) {
        const std::wstring argument = argv[index];
        // Arguments are taken in order, so --help wins over whatever follows it, while an unknown
        // option before it is reported first.
        if (argument == L"--help" || argument == L"-h" || argument == L"/?") {
            WriteOut(STD_OUTPUT_HANDLE, std::wstring(kUsage) + kGuide);
            return kNothingFails;
        }
        // `rfind` from position 0 can match only at the start, so `-x` is an option and
        // `my-medium` a folder. The test for a second folder comes after the options, which may
        // therefore stand before or after the folder.
        if (argument == L"--json")
            json = true;
        else if (argument == L"--verbose")
            verbose = true;
        else if (argument.rfind(L"-", 0) == 0)
            return Usage(L"unknown option " + argument);
        else if (!medium.empty())
            return Usage(L"only one medium folder can be checked at a time");
        else
            medium = argument;
    }
    if (medium.empty())
        return Usage(L"no medium folder given");
    const std::wstring folder = FullPath(medium);
    // The message quotes the folder as it was typed, since the full path is empty when it could
    // not be formed.
    if (folder.empty() || !IsDirectory(folder))
        return Usage(L"'" + medium + L"' is not a folder");

    CCheckReport report;
    if (IsInstallerFolder(folder))
        CheckInstallerFolder(folder, report);
    else
        CheckMedium(folder, report);
    // --verbose affects the text form only: the JSON form is not given the flag. The exit code
    // below is the same for both.
    WriteOut(STD_OUTPUT_HANDLE, json ? FormatReportJson(folder, report) : FormatReportText(report, verbose));
    return report.Count(Severity::Error) ? kSomethingFails : kNothingFails;
}
