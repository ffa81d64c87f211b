#pragma once

#include <string>
#include <vector>

#include "tests/driver/ScratchFolder.h"

// The assembled demonstration medium, copied into a scratch folder with names of its own for what
// its installers make (company, manual folders, shortcuts, no entry among the installed programs),
// and the manuals of `languages` installed from it by its own Leafset.exe (install quiet). The
// destructor removes them with the same programs, and then whatever a failed removal left.
class CInstalledDemo {
public:
    explicit CInstalledDemo(std::vector<std::wstring> languages);
    ~CInstalledDemo();
    CInstalledDemo(const CInstalledDemo&) = delete;
    CInstalledDemo& operator=(const CInstalledDemo&) = delete;

    // Whether every installation ended with exit code 0.
    bool Installed() const { return m_installed; }

    const leaftest::CScratchFolder& Medium() const { return m_medium; }
    std::wstring ManualFolder(const std::wstring& language) const;
    // The installed page the shortcuts point at (the settings' ShortcutFile).
    std::wstring ShortcutTarget(const std::wstring& language) const;
    std::wstring DesktopShortcut(const std::wstring& language) const;
    std::wstring StartMenuShortcut(const std::wstring& language) const;

private:
    bool Copy(const std::wstring& from);
    bool Rename(const std::wstring& language) const;
    bool Run(const std::wstring& language, const std::wstring& job) const;
    std::wstring Setting(const std::wstring& language, const std::wstring& key) const;

    std::vector<std::wstring> m_languages;
    leaftest::CScratchFolder m_medium;
    std::wstring m_unique;
    bool m_installed = false;
};
