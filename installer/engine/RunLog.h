#pragma once

#include <string>

#include "common/KernelHandle.h"

// The log of one run, for whoever supports an installation: one UTF-8 line per step, each starting
// with the local time. Lines are added at the end of the file, so that a file named for several
// runs keeps them all. A log whose file cannot be opened, or one made without a file, writes
// nothing: the run goes on as it would without it.
class CRunLog {
public:
    CRunLog() = default;
    explicit CRunLog(const std::wstring& file);

    void Write(const std::wstring& line) const;

private:
    CKernelHandle m_file;
};

// Where a quiet run logs when no file is named: Leafset.log in the user's temporary folder.
std::wstring DefaultRunLogFile();
