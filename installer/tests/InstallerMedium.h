#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

#include "tests/driver/ScratchFolder.h"

// A distribution medium in a scratch folder: a copy of the built Leafset.exe beside its settings,
// a messages file and a small manual. The names of company, manual folder and shortcuts are unique
// to the medium, and whatever an installation from it left in the prefix's special folders (the
// manual, the shortcuts, the record) is removed with it.
class CInstallerMedium {
public:
    CInstallerMedium();
    ~CInstallerMedium();
    CInstallerMedium(const CInstallerMedium&) = delete;
    CInstallerMedium& operator=(const CInstallerMedium&) = delete;

    // Leafset.properties, written by Write; starts with a complete current-user installation.
    std::map<std::wstring, std::wstring> settings;
    // The messages file: English text -> translation.
    std::map<std::wstring, std::wstring> messages;

    // Writes the program, the settings and the messages file; the manual is written separately.
    bool Write() const;
    bool WriteManualFile(const std::wstring& relativePath, const std::string& bytes) const;

    const leaftest::CScratchFolder& Folder() const { return m_folder; }
    // The text that makes this medium's names unique, for names of a test's own beside them.
    const std::wstring& Unique() const { return m_unique; }
    std::wstring Program() const { return m_folder.PathOf(L"Leafset.exe"); }
    std::wstring Source() const { return m_folder.PathOf(L"manual"); }

    // Where the installation goes and what it leaves, in this prefix's special folders.
    std::wstring Destination() const;
    std::wstring ManualFolder() const;
    std::wstring RecordFile() const;
    std::wstring DesktopShortcut() const;
    std::wstring StartMenuShortcut() const;

    // The record an earlier installation would have written.
    bool WriteRecord(const std::wstring& manualName, int version, uint64_t totalSize) const;

private:
    leaftest::CScratchFolder m_folder;
    std::wstring m_unique;
};

// A folder of this prefix by its CSIDL number.
std::wstring SpecialFolder(int csidl);
