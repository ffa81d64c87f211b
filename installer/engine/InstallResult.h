#pragma once

// The result of every engine step and of both procedures.
enum class InstallResult {
    Failed = 0,     // an error without retry was shown; the procedure stops
    Cancelled = 1,  // the user cancelled a retry box, or the procedure stopped without failure
    Completed = 2,
};

// The result in a word, for the log.
inline const wchar_t* InstallResultWord(InstallResult result)
{
    switch (result) {
    case InstallResult::Failed:
        return L"failed";
    case InstallResult::Cancelled:
        return L"cancelled";
    case InstallResult::Completed:
        return L"completed";
    }
    return L"";
}
