#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/driver/ScratchFolder.h"

// A distribution medium in a scratch folder: the built start.exe with a configuration, messages
// and label pictures written by the test.
class CFixtureMedium {
public:
    // start.exe and the recording program (RecordingProgram.exe) copied in.
    CFixtureMedium();

    std::wstring PathOf(const std::wstring& relativePath) const { return m_folder.PathOf(relativePath); }
    std::wstring StartExe() const { return PathOf(L"start.exe"); }
    std::wstring RecordingProgram() const { return PathOf(L"RecordingProgram.exe"); }
    const leaftest::CScratchFolder& Folder() const { return m_folder; }

    bool WriteText(const std::wstring& relativePath, const std::wstring& text) const;
    bool WriteConfiguration(const std::wstring& text) const;

    // A complete medium for the languages, in order: Configuration\Leafrun.properties with
    // Messages\Launcher.properties (empty), and for each name N the pictures Pictures\N.bmp
    // (LabelColour) and Pictures\N_selected.bmp (SelectedColour), the document Documents\N.leafdoc
    // and the installer Setup\N\Installer.exe, a copy of the recording program. `extraLines` end
    // the configuration, so they replace what was written before them.
    bool WriteLanguages(const std::vector<std::wstring>& names, const std::wstring& extraLines = L"") const;
    static std::wstring LanguageEntries(const std::wstring& name);

    // The installer's record of its command lines, as UTF-8 text (empty when it never ran).
    std::string InstallerLog(const std::wstring& name) const;
    std::wstring InstallerPath(const std::wstring& name) const;

    // Distinct picture colours of the k-th language.
    static COLORREF LabelColour(int k);
    static COLORREF SelectedColour(int k);

private:
    leaftest::CScratchFolder m_folder;
};

// Reads a whole text file as UTF-8; empty when it does not exist.
std::string ReadTextFile(const std::wstring& path);
