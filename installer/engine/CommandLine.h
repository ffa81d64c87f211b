#pragma once

#include <cstdint>
#include <string>

enum class RunMode { None = 0, Install = 1, Uninstall = 2 };

// Reads the installer's command line: tokens split at U+0020 only; the keywords install and
// uninstall, handle/messageid/applicationid (base 16) and timeout (base 10). A number replaces the
// earlier value only when it is not 0 and its whole text converts. True when a mode was given.
bool ParseCommandLine(const std::wstring& text, RunMode& mode, uint32_t& window, uint32_t& message,
                      uint32_t& applicationId, int32_t& timeout);
