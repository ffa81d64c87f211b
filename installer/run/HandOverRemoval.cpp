#include "installer/run/HandOverRemoval.h"

#include <windows.h>

#include "common/KernelHandle.h"
#include "common/PathHelpers.h"
#include "installer/engine/CommandLine.h"
#include "installer/engine/Installer.h"
#include "installer/engine/TemporaryCopy.h"

namespace {

// The same command line with the log file as a full path (the copy runs in its own folder, where a
// relative one would land and keep that folder from going) and each value that holds a blank quoted
// again.
std::wstring HandedOverCommandLine(const std::wstring& commandLine)
{
    std::wstring line;
    for (std::wstring token : CommandLineTokens(commandLine)) {
        if (token.compare(0, 4, L"log=") == 0 && token.size() > 4) {
            wchar_t full[MAX_PATH] = {};
            const DWORD length = GetFullPathNameW(token.substr(4).c_str(), MAX_PATH, full, nullptr);
            if (length > 0 && length < MAX_PATH)
                token = ValueToken(L"log", std::wstring(full, length));
        } else if (token.compare(0, 7, L"manual=") == 0) {
            token = ValueToken(L"manual", token.substr(7));
        }
        line += (line.empty() ? L"" : L" ") + token;
    }
    return line;
}

}  // namespace

int HandOverRemoval(const std::wstring& commandLine, const CRunLog& log, CProgramStart& start)
{
    CInstaller installer;
    // The settings tell where the copy beside the record lies. Only that copy reads the record
    // here, whose list has a line per file: from the medium, the window reads it once.
    if (!installer.LoadSettings() || !installer.RunsFromUninstallCopy() || !installer.LoadMessages() ||
        !installer.ReadRecord())
        return kNotHandedOver;
    const std::wstring folder = MakeTemporaryCopyFolder();
    if (folder.empty()) {
        log.Write(L"No folder for a temporary copy: the removal runs from the copy itself.");
        return kNotHandedOver;
    }
    const std::wstring own = installer.GetModulePath();
    const std::wstring program = CombinePath(folder, own.substr(ParentPath(own).size() + 1));
    for (const std::wstring& name : installer.UninstallCopyNames()) {
        const std::wstring source = CombinePath(installer.UninstallCopyFolder(), name);
        const std::wstring target = CombinePath(folder, name);
        // A picture the installation could not copy is not there: the pages show the built-in art.
        if (!source.empty() && !FileExists(source))
            continue;
        if (target.empty() || !CopyFileW(source.c_str(), target.c_str(), FALSE)) {
            log.Write(L"Can not copy " + name + L" to " + folder + L": the removal runs from the copy itself.");
            return kNotHandedOver;
        }
    }
    // Moved within its drive only: a copy across drives would leave the running file in its place.
    const std::wstring aside = CombinePath(folder, L"Leafset-entry.exe");
    const bool steppedAside = !aside.empty() && MoveFileExW(own.c_str(), aside.c_str(), 0) != FALSE;
    if (!steppedAside)
        log.Write(L"The copy can not step aside into " + folder + L": its removal's result is in the log only.");

    std::wstring line = L"\"" + program + L"\" " + HandedOverCommandLine(commandLine);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &started)) {
        if (steppedAside)
            MoveFileExW(aside.c_str(), own.c_str(), 0);
        log.Write(L"Can not start " + program + L": the removal runs from the copy itself.");
        return kNotHandedOver;
    }
    const CKernelHandle process(started.hProcess);
    const CKernelHandle thread(started.hThread);
    log.Write(L"The removal goes on from " + program);
    if (!steppedAside)
        return 0;

    start.Release();
    DWORD exitCode = 1;
    if (WaitForSingleObject(process.Get(), INFINITE) != WAIT_OBJECT_0 || !GetExitCodeProcess(process.Get(), &exitCode))
        exitCode = 1;
    if (installer.UninstallCopyRemains()) {
        if (!MoveFileExW(aside.c_str(), own.c_str(), 0))
            log.Write(L"Can not put " + own + L" back in its place from " + aside);
    }
    log.Write(L"The removal ended with exit code " + std::to_wstring(exitCode));
    // Nothing of the temporary copy is needed any more once this program has ended.
    RemoveFolderOnceEnded(folder);
    return static_cast<int>(exitCode);
}
