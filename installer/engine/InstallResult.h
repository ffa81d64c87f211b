#pragma once

// The result of every engine step and of both procedures.
enum class InstallResult {
    Failed = 0,     // an error without retry was shown; the procedure stops
    Cancelled = 1,  // the user cancelled a retry box, or the procedure stopped without failure
    Completed = 2,
};
