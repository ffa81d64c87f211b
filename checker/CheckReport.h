#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Severity { Error, Warning, Info };

// One finding about a file of the medium. Line is the file's line from 1, or 0 for the whole file.
struct Finding {
    std::wstring File;  // relative to the medium folder
    size_t Line;
    Severity Level;
    std::wstring Text;
};

// How deep below its destination an installation goes: the longest path it makes there, and with it
// the longest destination folder into which every path still fits the installer's limit.
struct InstalledDepth {
    std::wstring Base;              // the folder counted from, "Documents folder" or "Program Files folder";
                                    // empty when not counted (a full-path InstallDirectory, a tree not listed)
    size_t Deepest = 0;             // characters of the deepest path below Base, its separator not counted
    size_t LongestDestination = 0;  // characters the Base folder may have for the manual to install
};

// What one language of a launcher configuration (or an installer checked alone) would do.
struct LanguageSummary {
    std::wstring Configuration;  // the configuration file as the report names it; empty for an installer alone
    std::wstring Language;
    bool Listed = false;         // the launcher's list shows it
    std::wstring Document;       // as the configuration names it
    std::wstring Installer;      // as the configuration names it
    std::wstring Settings;       // the settings file the installer reads when no twin is chosen
    bool Installs = false;       // the installer starts with those settings
    std::wstring Manual;         // ManualName
    std::wstring Destination;    // the installed manual folder, such as the user's Documents\Maker\Manual
    int Version = 0;
    bool Measured = false;       // Files and Bytes were counted in the source tree
    size_t Files = 0;
    uint64_t Bytes = 0;
    std::wstring Record;         // Company\Product\Model when it has an entry in the list of installed programs
    InstalledDepth Depth;
};

// What a check of one medium found, in the order it was found, and what each language would do.
class CCheckReport {
public:
    void Add(const std::wstring& file, size_t line, Severity level, const std::wstring& text);
    void AddSummary(const std::wstring& text) { m_summary.push_back(text); }
    void AddLanguage(const LanguageSummary& language) { m_languages.push_back(language); }

    const std::vector<Finding>& Findings() const { return m_findings; }
    const std::vector<std::wstring>& Summary() const { return m_summary; }
    const std::vector<LanguageSummary>& Languages() const { return m_languages; }
    size_t Count(Severity level) const;

private:
    std::vector<Finding> m_findings;
    std::vector<std::wstring> m_summary;
    std::vector<LanguageSummary> m_languages;
};
