#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "common/ComApartment.h"
#include "installer/engine/Installer.h"
#include "installer/engine/InstallerLocations.h"
#include "installer/engine/tests/ScriptedCallback.h"
#include "installer/engine/tests/TestFiles.h"
#include "tests/driver/ReadShortcut.h"

// The program file and every special folder of the installer, below a scratch folder.
class CTestLocations : public CInstallerLocations {
public:
    explicit CTestLocations(const std::wstring& root) : m_root(root) {}

    std::wstring ModulePath() const override;
    std::wstring SpecialFolder(int csidl) const override;

    // The shell has no folder for `csidl` from now on.
    void Remove(int csidl) { m_removed.insert(csidl); }
    // The shell gives `path` as the folder of `csidl` from now on.
    void Place(int csidl, const std::wstring& path) { m_placed[csidl] = path; }

private:
    std::wstring m_root;
    std::set<int> m_removed;
    std::map<int, std::wstring> m_placed;
};

// The settings file as lines "key=value" in key order; a key mapped to nothing is left out.
using SettingsLines = std::map<std::wstring, std::wstring>;

// A scratch tree with a medium (the installer's folder with settings, messages and the manual's
// source folder) and a profile of special folders; the engine under test reports to `m_callback`.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    void SetUp() override;

    // Below the scratch folder.
    std::wstring Path(const std::wstring& relative) const;
    std::wstring MediumFolder() const { return Path(L"medium"); }
    std::wstring SourceFolder() const { return Path(L"medium\\manual"); }
    std::wstring Special(int csidl) const { return m_locations.SpecialFolder(csidl); }

    // The settings every test starts from: current user, Manuals\Guide, both shortcuts.
    static SettingsLines DefaultSettings();
    void WriteSettings(const SettingsLines& settings,
                       const std::wstring& fileName = L"Leafset.properties");
    void WriteMessages(const std::wstring& lines);
    // A file of the manual on the medium, `relative` below its source folder.
    void WriteSource(const std::wstring& relative, const std::wstring& text);
    // Registry.ini of the default company, product and model names below the user's folder.
    std::wstring RecordFile() const;
    // The list of what was installed, beside it.
    std::wstring InstalledListFile() const;
    void WriteRecord(const std::wstring& destination, const std::wstring& version = L"3",
                     const std::wstring& totalSize = L"100");

    // A new engine on these locations, loaded (the result in `loaded`) and reporting to
    // `m_callback`.
    std::unique_ptr<CInstaller> NewInstaller(bool* loaded = nullptr);
    // A new engine that must load.
    std::unique_ptr<CInstaller> LoadedInstaller();

    leaftest::CScratchFolder m_scratch;
    CTestLocations m_locations;
    CScriptedCallback m_callback;

private:
    // The shell's link object writes the shortcuts on the test's thread.
    const CComApartment m_apartment;
};

// The "key=value" entries of an INI section in file order.
std::vector<std::wstring> IniSection(const std::wstring& file, const std::wstring& section);
