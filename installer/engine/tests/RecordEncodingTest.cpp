#include <shlobj.h>

#include "installer/engine/tests/EngineFixture.h"

namespace {

class RecordEncodingTest : public EngineTest {};

}  // namespace

// Names outside the ANSI code page (a user called Łukasz or Дмитрий on a Western PC, a Japanese
// manual) survive the record, so that the manual is shown by its name and found again for removal.
TEST_F(RecordEncodingTest, ARecordKeepsEveryCharacterOfTheNameAndTheDestination)
{
    const struct {
        const char* Case;
        std::wstring ManualName;
        std::wstring UserFolder;
    } cases[] = {
        {"ASCII", L"User Guide", L"user\\Documents"},
        {"outside the code page", L"\x0420\x0443\x043A\x043E\x0432\x043E\x0434\x0441\x0442\x0432\x043E f\x00FCr "
                                  L"\x65E5\x672C\x8A9E guide",
         L"\x0141ukasz \x0414\x043C\x0438\x0442\x0440\x0438\x0439\\Documents"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const std::wstring documents = Path(L"profile\\" + c.UserFolder);
        ASSERT_TRUE(leaftest::MakeFolders(documents));
        m_locations.Place(CSIDL_PERSONAL, documents);
        WriteSource(L"index.html", L"<html>");
        SettingsLines settings = DefaultSettings();
        settings[L"ManualName"] = c.ManualName;
        WriteSettings(settings);
        m_callback = CScriptedCallback();
        ASSERT_EQ(InstallResult::Completed, LoadedInstaller()->Install());

        std::string bytes;
        ASSERT_TRUE(leaftest::ReadBytes(RecordFile(), bytes));
        EXPECT_EQ(0, bytes.compare(0, 2, "\xFF\xFE")) << "the record is not UTF-16 LE";
        const auto later = LoadedInstaller();
        ASSERT_TRUE(later->IsInstalled());
        EXPECT_EQ(c.ManualName, later->GetInstalledManualName());
        EXPECT_EQ(documents, later->GetDestinationDirectory());

        EXPECT_EQ(InstallResult::Completed, later->Uninstall());
        EXPECT_TRUE(m_callback.Messages.empty());
        EXPECT_FALSE(leaftest::PathExists(documents + L"\\Manuals"));
        EXPECT_TRUE(leaftest::PathExists(documents));
        EXPECT_FALSE(leaftest::PathExists(RecordFile()));
    }
}

// A record written by an earlier installer in the ANSI code page is still read.
TEST_F(RecordEncodingTest, AnANSIRecordIsReadAsBefore)
{
    WriteSettings(DefaultSettings());
    ASSERT_TRUE(leaftest::MakeFolders(Path(L"profile\\user\\AppData\\Local\\Leaf Works\\Reader\\RX-1")));
    const std::string destination = leaftest::ToUtf8(Special(CSIDL_PERSONAL));
    ASSERT_TRUE(leaftest::WriteBytes(RecordFile(), "[Install]\r\nDestinationDirectory=" + destination +
                                                       "\r\nManualName=Guide\r\nVersion=2\r\nTotalSize=6\r\n"));
    const auto installer = LoadedInstaller();
    EXPECT_TRUE(installer->IsInstalled());
    EXPECT_EQ(L"Guide", installer->GetInstalledManualName());
    EXPECT_EQ(2, installer->GetInstalledVersion());
}
