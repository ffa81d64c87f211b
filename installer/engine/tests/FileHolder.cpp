// Holds a file open without sharing, in a process of its own, until it is told to let go:
//   FileHolder <file> <ready event> <release event>
// Sets the ready event once the file is open. Exit code 0 after the release, 1 when the file or
// the events cannot be opened, 2 when no release came within 30 seconds.
#include <windows.h>

#include "common/KernelHandle.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4)
        return 1;
    const CKernelHandle ready(OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]));
    const CKernelHandle release(OpenEventW(SYNCHRONIZE, FALSE, argv[3]));
    const CKernelHandle file(CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!ready.IsValid() || !release.IsValid() || !file.IsValid())
        return 1;
    SetEvent(ready.Get());
    return WaitForSingleObject(release.Get(), 30000) == WAIT_OBJECT_0 ? 0 : 2;
}
