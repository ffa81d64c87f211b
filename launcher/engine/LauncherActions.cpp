#include "launcher/engine/Launcher.h"

#include <shellapi.h>

#include "common/KernelHandle.h"
#include "common/PathHelpers.h"
#include "launcher/engine/LauncherTexts.h"

void CLauncher::RunInstaller(const LanguageEntry& entry)
{
    const std::wstring path = ResolvePath(entry.InstallerFile);
    if (!FileExists(path)) {
        Show(LauncherText::kInstallerNotFound, LauncherText::kErrorCaption, MB_ICONERROR);
        return;
    }

    // CreateProcessW may write into the command line, so it gets a buffer of its own.
    wchar_t commandLine[MAX_PATH + 1] = L" install";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(path.c_str(), commandLine, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                        &startup, &started)) {
        Show(LauncherText::kInstallerNotLaunched, LauncherText::kErrorCaption, MB_ICONERROR);
        return;
    }
    CKernelHandle process(started.hProcess);
    CKernelHandle thread(started.hThread);

    // The installer runs with the launcher's window unserviced: what the user does to it meanwhile
    // is handled once the installer has ended.
    WaitForSingleObject(process.Get(), INFINITE);
    DWORD exitCode = 1;
    if (GetExitCodeProcess(process.Get(), &exitCode) && exitCode == 0)
        Show(LauncherText::kInstallCompleted, LauncherText::kInformationCaption, MB_ICONINFORMATION);
}

void CLauncher::OpenDocument(HWND owner, const LanguageEntry& entry)
{
    const std::wstring path = ResolvePath(entry.DocumentFile);
    if (!FileExists(path)) {
        Show(LauncherText::kDocumentNotFound, LauncherText::kErrorCaption, MB_ICONERROR);
        return;
    }
    HINSTANCE result = ShellExecuteW(owner, nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        Show(LauncherText::kDocumentNotOpened, LauncherText::kErrorCaption, MB_ICONERROR);
}
