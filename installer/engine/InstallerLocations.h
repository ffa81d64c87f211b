#pragma once

#include <string>

// Where the installer finds its own program file and the shell's special folders. The program uses
// SystemLocations() (GetModuleFileNameW and SHGetSpecialFolderPathW); tests point both into a
// scratch tree.
class CInstallerLocations {
public:
    virtual std::wstring ModulePath() const = 0;
    // The folder of a CSIDL number, not created; empty text when the shell has none.
    virtual std::wstring SpecialFolder(int csidl) const = 0;

protected:
    ~CInstallerLocations() = default;
};

const CInstallerLocations& SystemLocations();
