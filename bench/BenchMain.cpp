// The benchmark of installation and removal: the real Leafset.exe against the engine alone, the
// bare loops of the same platform calls, other ways of copying (a copy routine of its own, worker
// threads), Wine's own copy and removal commands, the native copy and NSIS installers of the same
// manual, on two generated manuals, each row run in turn with the others, and the installer's
// memory against a minimal window program's; and Leafset.exe alone on manuals of 500 to 40 000
// files, for the growth of its cost with the entries.
//   LeafBench --data <folder> [--runs N] [--only small|large|scale]
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/BareLoopRun.h"
#include "bench/BenchMedium.h"
#include "bench/BenchReport.h"
#include "bench/CommandRun.h"
#include "bench/EngineRun.h"
#include "bench/LeafsetRun.h"
#include "bench/NsisInstaller.h"
#include "bench/ScaleRun.h"
#include "bench/Stopwatch.h"
#include "bench/ThreadedCopyRun.h"
#include "common/KernelHandle.h"
#include "tests/driver/CallerWindow.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/UnixCommand.h"

namespace {

struct Tree {
    const wchar_t* Name;
    TreeShape Shape;
    bool RemovalWorkTarget;
};

const Tree kTrees[] = {
    {L"small", {2000, 100, 4, 4096, 40960}, false},
    {L"large", {10000, 500, 4, 4096, 40960}, true},
};

struct Options {
    std::wstring DataFolder;
    int Runs = 5;
    std::wstring Only;
};

bool ReadOptions(int argc, wchar_t** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring name = argv[i];
        if (name == L"--data")
            options.DataFolder = argv[i + 1];
        else if (name == L"--runs")
            options.Runs = _wtoi(argv[i + 1]);
        else if (name == L"--only")
            options.Only = argv[i + 1];
        else
            return false;
    }
    return argc % 2 == 1 && !options.DataFolder.empty() && options.Runs > 0;
}

std::wstring BesideThisProgram(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring program = path;
    return program.substr(0, program.find_last_of(L'\\') + 1) + name;
}

std::wstring SystemProgram(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\" + name;
}

std::wstring Quoted(const std::wstring& path)
{
    return L"\"" + path + L"\"";
}

// The Unix side's load average over the last minute, as the Windows side sees the file.
std::string MachineLoad()
{
    const CKernelHandle file(CreateFileW(L"Z:\\proc\\loadavg", GENERIC_READ, FILE_SHARE_READ,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
    char text[64] = {};
    DWORD read = 0;
    if (!file.IsValid() || !ReadFile(file.Get(), text, sizeof text - 1, &read, nullptr))
        return "unknown";
    const std::string load(text, read);
    return load.substr(0, load.find(' '));
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

TreeResults MeasureTree(const CBenchMedium& medium, bool removalWorkTarget, int runs)
{
    // Generous: the slowest row needs some 5 ms a file when the machine is busy.
    const double limit = 120 + medium.Content().Files / 50.0;
    const auto installed = [&] { return medium.IsInstalledWhole(); };
    const auto removed = [&] {
        return GetFileAttributesW(medium.ManualFolder().c_str()) == INVALID_FILE_ATTRIBUTES;
    };
    const auto readyToInstall = [&] { return medium.ReadyToInstall(); };
    const auto readyToRemove = [&] { return medium.ReadyToRemove(); };
    const std::wstring copyArguments =
        L"/E /I /Q /Y " + Quoted(medium.Source()) + L" " + Quoted(medium.ManualFolder());
    const std::wstring removeArguments = L"/c rd /s /q " + Quoted(medium.ManualFolder());

    std::printf("  %s tree: building the NSIS installers\n", Narrow(medium.Name()).c_str());
    std::fflush(stdout);
    const std::wstring nsisStored = PrepareNsisInstaller(medium, NsisCompression::Stored);
    const std::wstring nsisZlib = PrepareNsisInstaller(medium, NsisCompression::Zlib);
    const auto runNsis = [&](const std::wstring& program) {
        if (program.empty())
            return Failure("makensis did not build the installer");
        return RunCommand(program, L"/S", limit);
    };

    TreeResults tree;
    tree.Name = Narrow(medium.Name());
    tree.Content = medium.Content();
    tree.RemovalWorkTarget = removalWorkTarget;
    tree.Install = {
        {"Leafset.exe install", readyToInstall, [&] { return RunLeafsetInstall(medium, limit); },
         installed},
        {"engine Install alone", readyToInstall, [&] { return RunEngineInstall(medium); },
         installed},
        {"bare CopyFileW loop", readyToInstall, [&] { return RunBareCopy(medium); }, installed},
        // 64 KiB, 256 KiB and 1 MiB measured alike, 256 KiB the best by a little: no file of the
        // manuals is larger than 40 KiB, so each size reads a file in one call.
        {"own copy routine loop, 256 KiB", readyToInstall,
         [&] { return RunOwnRoutineCopy(medium, 256 * 1024); }, installed},
        {"CopyFileW, 2 worker threads", readyToInstall, [&] { return RunThreadedCopy(medium, 2); },
         installed},
        {"CopyFileW, 3 worker threads", readyToInstall, [&] { return RunThreadedCopy(medium, 3); },
         installed},
        {"CopyFileW, 4 worker threads", readyToInstall, [&] { return RunThreadedCopy(medium, 4); },
         installed},
        {"Wine xcopy /E /I /Q /Y", readyToInstall,
         [&] { return RunCommand(SystemProgram(L"xcopy.exe"), copyArguments, limit); }, installed},
        {"native cp -r", readyToInstall,
         [&] {
             const std::string source = leaftest::UnixPath(medium.Source());
             const std::string target = leaftest::UnixPath(medium.ManualFolder());
             const CStopwatch clock;
             RunOutcome outcome;
             outcome.Ok = leaftest::RunUnixProgram({"cp", "-r", "--", source, target});
             outcome.Seconds = clock.Seconds();
             outcome.Problem = outcome.Ok ? "" : "cp failed";
             return outcome;
         },
         installed},
        {"NSIS stored, silent", readyToInstall, [&] { return runNsis(nsisStored); }, installed},
        {"NSIS zlib, silent", readyToInstall, [&] { return runNsis(nsisZlib); }, installed},
        {"engine + SendMessageW (profile)", readyToInstall,
         [&] { return RunEngineInstallWithMessages(medium); }, installed},
    };
    tree.Removal = {
        {"Leafset.exe uninstall", readyToRemove, [&] { return RunLeafsetUninstall(medium, limit); },
         removed},
        {"engine Uninstall alone", readyToRemove, [&] { return RunEngineUninstall(medium); },
         removed},
        {"bare DeleteFileW loop", readyToRemove, [&] { return RunBareDelete(medium); }, removed},
        {"bare checked delete loop", readyToRemove, [&] { return RunBareCheckedDelete(medium); }, removed},
        {"Wine cmd /c rd /s /q", readyToRemove,
         [&] { return RunCommand(SystemProgram(L"cmd.exe"), removeArguments, limit); }, removed},
        {"engine + SendMessageW (profile)", readyToRemove,
         [&] { return RunEngineUninstallWithMessages(medium); }, removed},
    };

    // Each round runs every row once, starting one row further on, so that no row always follows
    // the same other one.
    for (int round = 0; round < runs; ++round) {
        std::printf("  %s tree: round %d of %d\n", tree.Name.c_str(), round + 1, runs);
        std::fflush(stdout);
        for (std::vector<BenchRow>* rows : {&tree.Install, &tree.Removal}) {
            for (size_t i = 0; i < rows->size(); ++i)
                (*rows)[(i + static_cast<size_t>(round)) % rows->size()].RunOnce();
        }
    }
    medium.RemoveInstallation();
    return tree;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    // Lines end in LF alone: they are read on the Unix side.
    _setmode(_fileno(stdout), _O_BINARY);
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::printf("usage: LeafBench --data <folder> [--runs N] [--only small|large|scale]\n");
        return 2;
    }
    if (leaftest::UnixPath(options.DataFolder).empty()) {
        std::printf(
            "LeafBench runs under Wine only: it times native commands beside Windows ones\n");
        return 2;
    }
    std::printf("LeafBench: every row %d times, in turn with the others; medians and ranges\n",
                options.Runs);
    std::printf("  machine load at the start: %s\n", MachineLoad().c_str());
    // The first window of a process starts Wine's display driver: not within a timed run.
    {
        const leaftest::CCallerWindow warmUp;
    }

    std::vector<TreeResults> results;
    for (const Tree& tree : kTrees) {
        if (!options.Only.empty() && options.Only != tree.Name)
            continue;
        CBenchMedium medium(options.DataFolder + L"\\" + tree.Name, tree.Name);
        std::printf("  %s tree: preparing the medium\n", Narrow(tree.Name).c_str());
        std::fflush(stdout);
        if (!medium.Prepare(leaftest::LeafsetExe(), tree.Shape)) {
            std::printf("LeafBench: cannot prepare the medium in %s\n",
                        Narrow(options.DataFolder).c_str());
            return 1;
        }
        results.push_back(MeasureTree(medium, tree.RemovalWorkTarget, options.Runs));
    }
    std::vector<ScalePoint> scale;
    if (options.Only.empty() || options.Only == L"scale") {
        scale = MeasureScale(options.DataFolder, leaftest::LeafsetExe(), options.Runs);
        if (scale.empty()) {
            std::printf("LeafBench: cannot prepare the scale media in %s\n", Narrow(options.DataFolder).c_str());
            return 1;
        }
    }

    BenchRow baseline{"minimal window program", [] { return true; },
                      [] {
                          return RunWindowProgram(BesideThisProgram(L"BenchBaseline.exe"),
                                                  L"LeafBenchBaseline");
                      },
                      [] { return true; }};
    for (int round = 0; round < options.Runs; ++round)
        baseline.RunOnce();

    std::printf("  machine load at the end: %s\n", MachineLoad().c_str());
    for (const TreeResults& tree : results)
        PrintTree(tree);
    PrintCopyExperiment(results);
    PrintMemory(results, baseline);
    PrintScale(scale);
    PrintBaselineStartUp(baseline);
    return 0;
}
