#pragma once

// Starts a detached thread running `procedure(argument)` with the run-time library's thread start
// and the default stack; false when no thread could be started.
bool StartWorkerThread(void(__cdecl* procedure)(void*), void* argument);
