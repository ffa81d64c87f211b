#pragma once

#include "installer/engine/CallerNotifier.h"
#include "installer/engine/CommandLine.h"
#include "installer/engine/RunLog.h"

// The job of `mode` without a window or a message box: the removal is taken as confirmed, every
// box is answered as a person who does not retry would (Cancel, or OK where there is no other
// answer), and the caller hears the codes an interactive run would give (alive reports included).
// Returns the exit code.
int RunQuietly(RunMode mode, CCallerNotifier& notifier, const CRunLog& log, const std::wstring& manual);
