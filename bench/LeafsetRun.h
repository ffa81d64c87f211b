#pragma once

#include "bench/BenchMedium.h"
#include "bench/RunOutcome.h"

// The real Leafset.exe of the medium, started as a calling program starts it (with a caller window
// that receives the notification codes), timed from the start of its process to its end. Its
// window shows on the session's display; the uninstallation is confirmed as a user would: Enter on
// the confirmation page, then Enter (OK) on the completion page.
RunOutcome RunLeafsetInstall(const CBenchMedium& medium, double limitSeconds);
RunOutcome RunLeafsetUninstall(const CBenchMedium& medium, double limitSeconds);
