#include <windows.h>
#include <objbase.h>

#include "installer/engine/KernelHandle.h"
#include "installer/ui/Run.h"

namespace {

// The mutex and the main window's class share this name.
const wchar_t kInstanceName[] = L"Leafset{3F9C1E52-0B7D-4A16-9E3C-5D2B8A41C7F0}";

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int showCommand)
{
    // The program runs from removable or downloaded media: a DLL planted beside it must never load.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);

    // Held until the process ends: it marks the running instance.
    const CKernelHandle instance(CreateMutexW(nullptr, TRUE, kInstanceName));
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        if (HWND running = FindWindowW(kInstanceName, nullptr))
            SetForegroundWindow(running);
        return 0;
    }

    // Shortcuts are written on this thread.
    CoInitialize(nullptr);
    const int exitCode = Run(commandLine, showCommand);
    CoUninitialize();
    return exitCode;
}
