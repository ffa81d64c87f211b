/*
 * Builds the surroundings in which the engine's tests run: a medium folder and a profile of
 * special folders, both below one scratch folder. SetUp makes the folders and an empty messages
 * file. A test then writes its settings, and any source files or record it needs, before it asks
 * for an installer, because loading reads them. The installer takes its paths from m_locations and
 * reports to m_callback, both members of the fixture.
 */
#include "installer/engine/tests/EngineFixture.h"

#include <objbase.h>
#include <shlobj.h>


namespace {

// SetUp makes a folder for each id listed here. An id added to the list needs a case in
// SpecialFolderName too, or its path is empty.
const int kSpecialFolders[] = {
    CSIDL_COMMON_APPDATA,          CSIDL_LOCAL_APPDATA,    CSIDL_PROGRAM_FILES,   CSIDL_PERSONAL,
    CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS};

// The first part, all or user, keeps shared folders apart from the user's own: the two desktops
// are all\Desktop and user\Desktop.
std::wstring SpecialFolderName(int csidl)
{
    switch (csidl) {
    case CSIDL_COMMON_APPDATA: return L"all\\ProgramData";
    case CSIDL_LOCAL_APPDATA: return L"user\\AppData\\Local";
    case CSIDL_PROGRAM_FILES: return L"all\\Program Files";
    case CSIDL_PERSONAL: return L"user\\Documents";
    case CSIDL_COMMON_DESKTOPDIRECTORY: return L"all\\Desktop";
    case CSIDL_DESKTOPDIRECTORY: return L"user\\Desktop";
    case CSIDL_COMMON_PROGRAMS: return L"all\\Start Menu\\Programs";
    case CSIDL_PROGRAMS: return L"user\\Start Menu\\Programs";
    }
    return std::wstring();
}

}  // namespace

std::wstring CTestLocations::ModulePath() const
{
    return m_root + L"\\medium\\Leafset.exe";
}

std::wstring CTestLocations::SpecialFolder(int csidl) const
{
    const std::wstring name = SpecialFolderName(csidl);
    // Checked before m_placed, so an id that was removed, or that has no name above, stays without
    // a folder even after Place.
    if (name.empty() || m_removed.count(csidl) != 0)
        return std::wstring();
    const auto placed = m_placed.find(csidl);
    if (placed != m_placed.end())
        return placed->second;
    return m_root + L"\\profile\\" + name;
}

// m_scratch is declared before m_locations in the class, so its path is ready when it is read
// here.
EngineTest::EngineTest() : m_locations(m_scratch.Path())
{
}

void EngineTest::SetUp()
{
    ASSERT_TRUE(m_apartment.Initialized());
    ASSERT_TRUE(leaftest::PathExists(m_scratch.Path()));
    for (int csidl : kSpecialFolders)
        ASSERT_TRUE(leaftest::MakeFolders(Special(csidl)));
    leaftest::MakeFolders(SourceFolder());
    WriteMessages(L"");
}

std::wstring EngineTest::Path(const std::wstring& relative) const
{
    return m_scratch.Path() + L"\\" + relative;
}

// Several values are repeated as fixed text and must change together: the company, product and
// model names in RecordFile and InstalledListFile, the messages file in WriteMessages, and the
// source folder in SourceFolder.
SettingsLines EngineTest::DefaultSettings()
{
    return {
        {L"CompanyName", L"Leaf Works"},
        {L"ProductName", L"Reader"},
        {L"ModelName", L"RX-1"},
        {L"Administrator", L"false"},
        {L"MessagesFile", L"Messages.properties"},
        {L"SourceDirectory", L"manual"},
        {L"InstallDirectory", L"Manuals\\Guide"},
        {L"ManualName", L"User Guide"},
        {L"Version", L"3"},
        {L"ShortcutFile", L"index.html"},
        {L"DesktopShortcutName", L"Guide.lnk"},
        {L"StartMenuShortcutName", L"Manuals\\Guide.lnk"},
        {L"RequireSpace", L"1024"},
    };
}

void EngineTest::WriteSettings(const SettingsLines& settings, const std::wstring& fileName)
{
    std::wstring text;
    // An entry with an empty value still gives a line, such as "Version="; erasing the key from
    // the map leaves the line out.
    for (const auto& line : settings)
        text += line.first + L"=" + line.second + L"\n";
    ASSERT_TRUE(WriteTextFile(MediumFolder() + L"\\" + fileName, text));
}

void EngineTest::WriteMessages(const std::wstring& lines)
{
    ASSERT_TRUE(WriteTextFile(MediumFolder() + L"\\Messages.properties", lines));
}

void EngineTest::WriteSource(const std::wstring& relative, const std::wstring& text)
{
    ASSERT_TRUE(WriteTextFile(SourceFolder() + L"\\" + relative, text));
}

std::wstring EngineTest::RecordFile() const
{
    return Special(CSIDL_LOCAL_APPDATA) + L"\\Leaf Works\\Reader\\RX-1\\Registry.ini";
}

std::wstring EngineTest::InstalledListFile() const
{
    return Special(CSIDL_LOCAL_APPDATA) + L"\\Leaf Works\\Reader\\RX-1\\Installed.txt";
}

void EngineTest::WriteRecord(const std::wstring& destination, const std::wstring& version,
                             const std::wstring& totalSize)
{
    ASSERT_TRUE(WriteTextFile(RecordFile(), L"[Install]\r\nDestinationDirectory=" + destination +
                                                L"\r\nManualName=User Guide\r\nVersion=" + version +
                                                L"\r\nTotalSize=" + totalSize + L"\r\n"));
}

std::unique_ptr<CInstaller> EngineTest::NewInstaller(bool* loaded)
{
    auto installer = std::make_unique<CInstaller>(m_locations);
    const bool result = installer->Load();
    if (loaded != nullptr)
        *loaded = result;
    // Set after Load, so m_callback sees nothing of the loading itself. It is a member of the
    // fixture, so the installer must not be used beyond the test.
    installer->SetCallback(&m_callback);
    return installer;
}

std::unique_ptr<CInstaller> EngineTest::LoadedInstaller()
{
    bool loaded = false;
    auto installer = NewInstaller(&loaded);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the test
    // goes on after a failed load.
    EXPECT_TRUE(loaded) << "the engine did not load its settings, messages and record";
    return installer;
}

std::vector<std::wstring> IniSection(const std::wstring& file, const std::wstring& section)
{
    wchar_t buffer[4096] = {};
    GetPrivateProfileSectionW(section.c_str(), buffer, 4096, file.c_str());
    std::vector<std::wstring> entries;
    // The buffer holds strings that each end in a null, with an empty one as the end mark: "A=1",
    // "B=2", "". A missing section leaves the buffer empty and gives no entries.
    for (const wchar_t* entry = buffer; *entry != L'\0'; entry += wcslen(entry) + 1)
        entries.push_back(entry);
    return entries;
}
