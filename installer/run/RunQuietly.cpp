#include "installer/run/RunQuietly.h"

#include <windows.h>
#include <process.h>

#include <cstdint>

#include "common/ComApartment.h"
#include "common/KernelHandle.h"
#include "installer/engine/Installer.h"
#include "installer/engine/ShortcutWriter.h"

namespace {

// Answers for nobody: the engine's messages are in the log, written as they are reported.
class CQuietCallback : public CInstallerCallback {
public:
    int ShowMessage(const std::wstring&, const std::wstring&, UINT type) override
    {
        return (type & MB_TYPEMASK) == MB_RETRYCANCEL ? IDCANCEL : IDOK;
    }
    void SetProgress(int) override {}
    HRESULT CreateShortcut(const std::wstring& target, const std::wstring& link) override
    {
        return WriteShortcut(target, link);
    }
};

struct Procedure {
    CInstaller* Installer;
    RunMode Mode;
    InstallResult Result;
};

unsigned __stdcall ProcedureThread(void* argument)
{
    auto* procedure = static_cast<Procedure*>(argument);
    // Shortcuts are written on this thread: there is no window thread to hand them to.
    const CComApartment apartment;
    procedure->Result =
        procedure->Mode == RunMode::Install ? procedure->Installer->Install() : procedure->Installer->Uninstall();
    return 0;
}

// Runs the procedure on a thread of its own, so that this thread can make the alive reports.
InstallResult RunProcedure(CInstaller& installer, RunMode mode, CCallerNotifier& notifier)
{
    Procedure procedure{&installer, mode, InstallResult::Failed};
    const CKernelHandle thread(
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &ProcedureThread, &procedure, 0, nullptr)));
    if (!thread.IsValid())
        return InstallResult::Failed;
    const DWORD period = notifier.GetTimeout() > 0 ? notifier.GetAlivePeriod() : INFINITE;
    while (WaitForSingleObject(thread.Get(), period) == WAIT_TIMEOUT)
        notifier.ReportAlive();
    return procedure.Result;
}

}  // namespace

int RunQuietly(RunMode mode, CCallerNotifier& notifier, const CRunLog& log, const std::wstring& manual)
{
    CQuietCallback callback;
    CInstaller installer;
    installer.SetLog(&log);
    installer.ChooseManual(manual);
    installer.SetCallback(&callback);
    const bool loaded = installer.Load();
    if (!loaded)
        notifier.ReportFailed();
    notifier.ReportStarted();
    // As in a window: a removal that could not load closes before its confirmation, an installation
    // still runs and ends with its own failure.
    if (!loaded && mode == RunMode::Uninstall)
        return notifier.GetExitCode();
    if (mode == RunMode::Uninstall)
        log.Write(L"The removal is taken as confirmed.");

    notifier.ReportResult(RunProcedure(installer, mode, notifier));
    return notifier.GetExitCode();
}
