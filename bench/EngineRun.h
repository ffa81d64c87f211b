#pragma once

#include "bench/BenchMedium.h"
#include "bench/RunOutcome.h"

// The engine alone, in this process, reporting to a callback that does nothing: the floor of the
// installer's design. Each run loads the engine from the medium and runs one procedure.
RunOutcome RunEngineInstall(const CBenchMedium& medium);
RunOutcome RunEngineUninstall(const CBenchMedium& medium);

// The engine on a worker thread whose callback sends every progress report to a hidden window of
// this thread by SendMessageW, as the installer's page receives them, the window doing nothing
// with them: what one report per entry costs across threads, before anything is painted.
RunOutcome RunEngineInstallWithMessages(const CBenchMedium& medium);
RunOutcome RunEngineUninstallWithMessages(const CBenchMedium& medium);
