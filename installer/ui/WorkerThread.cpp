#include "installer/ui/WorkerThread.h"

#include <process.h>

#include <cstdint>

bool StartWorkerThread(void(__cdecl* procedure)(void*), void* argument)
{
    // The run-time library closes the thread's handle itself when the thread ends.
    return _beginthread(procedure, 0, argument) != static_cast<uintptr_t>(-1);
}
