#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "checker/CheckReport.h"
#include "tests/driver/ScratchFolder.h"

// A complete, clean medium with one language in a scratch folder, for tests that spoil one thing:
//   start.exe (this build's)
//   Configuration\Leafrun.properties   Messages\Launcher.properties   Pictures\label*.bmp
//   Manual\index.html                  Setup\Leafset.exe (this build's)
//   Setup\Leafset.properties           Setup\Messages.properties
// The line numbers of the properties files are fixed; see the .cpp file.
class CCheckFixture {
public:
    CCheckFixture();

    const std::wstring& Root() const { return m_folder.Path(); }
    std::wstring PathOf(const std::wstring& relativePath) const { return m_folder.PathOf(relativePath); }

    // Rewrites `file` with the line that starts with `start` replaced by `line`, or removed when
    // `line` is empty. False when the file has no such line.
    bool ReplaceLine(const std::wstring& file, const std::wstring& start, const std::wstring& line) const;
    bool WriteLines(const std::wstring& file, const std::vector<std::wstring>& lines) const;
    bool WriteBytes(const std::wstring& file, const std::string& bytes) const;
    bool Remove(const std::wstring& file) const;

    static std::vector<std::wstring> ConfigurationLines();
    static std::vector<std::wstring> SettingsLines();
    static std::vector<std::wstring> LauncherMessageLines();
    static std::vector<std::wstring> InstallerMessageLines();

private:
    std::vector<std::wstring> LinesOf(const std::wstring& file) const;

    leaftest::CScratchFolder m_folder;
};

// The bytes of a 32-bit BMP file of `width` x `height` pixels in `colour`, whose upper half has the
// alpha `alpha` in its fourth byte and whose lower half has `lowerAlpha`.
std::string AlphaBitmapFile(int width, int height, COLORREF colour, BYTE alpha, BYTE lowerAlpha = 255);

// The report's findings other than infos, as "file:line: level: text" lines.
std::vector<std::wstring> ReportLines(const CCheckReport& report, bool withInfos = false);
