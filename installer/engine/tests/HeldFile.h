#pragma once

#include <string>

#include "common/KernelHandle.h"

// A file held open without sharing by another process (FileHolder.exe, beside the test program),
// so that neither copying over it nor deleting it can succeed until it is released.
class CHeldFile {
public:
    // Starts the holder and waits up to 10 seconds until it has the file open.
    explicit CHeldFile(const std::wstring& path);
    // Releases the file and ends the holder if it is still there.
    ~CHeldFile();

    CHeldFile(const CHeldFile&) = delete;
    CHeldFile& operator=(const CHeldFile&) = delete;

    bool IsHeld() const { return m_held; }
    // True when the holder let the file go and ended, within 10 seconds.
    bool Release();

private:
    std::wstring m_readyName;
    std::wstring m_releaseName;
    CKernelHandle m_ready;
    CKernelHandle m_release;
    CKernelHandle m_process;
    bool m_held = false;
};
