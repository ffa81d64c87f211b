#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class RunMode { None = 0, Install = 1, Uninstall = 2 };

// How a run goes besides its job: quiet (no window, no message box; every box is answered as a
// person who wants no retry would) and the file of its log (log=<file>; empty: no file named).
struct RunOptions {
    bool Quiet = false;
    std::wstring LogFile;
    // manual=<InstallDirectory>: which recorded manual a removal takes (the entry of each manual
    // names its own); empty: the one of the settings.
    std::wstring Manual;
};

// What a command line asks of a run: its job, the caller's window to notify (handle, messageid,
// applicationid) and the alive timeout in seconds, each 0 when not given, and how it goes.
struct RunRequest {
    RunMode Mode = RunMode::None;
    uint32_t Window = 0;
    uint32_t Message = 0;
    uint32_t ApplicationId = 0;
    int32_t Timeout = 0;
    RunOptions Options;
};

// Reads the installer's command line: tokens split at U+0020 only (CommandLineTokens); the keywords
// install and uninstall, handle/messageid/applicationid (base 16) and timeout (base 10), quiet and
// log. A number replaces the earlier value only when it is not 0 and its whole text converts; a
// later log with a file replaces an earlier one. A request without a mode asks for nothing.
RunRequest ParseCommandLine(const std::wstring& text);

// The tokens of a command line, split at U+0020; a value given as log="<file>" or
// manual="<folder>" may hold blanks (the quotes are not part of it), so that a full path or a
// folder's name can be handed on.
std::vector<std::wstring> CommandLineTokens(const std::wstring& text);

// The token `name`=`value`: quoted when the value holds a blank.
std::wstring ValueToken(const std::wstring& name, const std::wstring& value);
