/*
 * Removes an installed manual whose record file is read-only, once with the user retrying until it
 * can be deleted and once with the user cancelling. Both rounds share one body: install, lock the
 * record, script the answers, uninstall, then compare. The retry round has to end with nothing
 * recorded, the cancelled one with the record untouched and a later removal still possible.
 */
#include <shlobj.h>

#include "installer/engine/tests/FaultFixture.h"

namespace {

class ReadOnlyRecordTest : public FaultTest {
protected:
    void SetUp() override
    {
        FaultTest::SetUp();
        WriteSettings(DefaultSettings());
        WriteSource(L"index.html", L"<html>index");
        WriteSource(L"pages\\a.html", L"<html>a");
    }
};

}  // namespace

TEST_F(ReadOnlyRecordTest, RemovalWaitsInTheRetryBoxUntilTheRecordIsWritable)
{
    const std::wstring recordText = L"Can not delete \"" + RecordFile() + L"\".";
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "Retry once it is writable" : "Cancel");
        // Clears what the round before left, so that both start from a new installation.
        RemoveInstallation();
        ASSERT_EQ(InstallResult::Completed, LoadedInstaller()->Install());
        m_callback = CScriptedCallback();
        // Kept to show after a cancel that the record's text has not changed.
        const std::wstring record = ReadTextFile(RecordFile());
        ASSERT_FALSE(record.empty());
        ASSERT_TRUE(SetFileAttributesW(RecordFile().c_str(), FILE_ATTRIBUTE_READONLY));
        const auto installer = HookedInstaller();
        if (retry) {
            m_hooked.Answer(IDRETRY);  // still read-only: asked again
            // The action makes the file writable as the second box is answered, so the next
            // attempt succeeds. That makes two boxes for this round and one for the cancelled
            // round.
            m_hooked.Answer(
                IDRETRY, [&] { SetFileAttributesW(RecordFile().c_str(), FILE_ATTRIBUTE_NORMAL); });
        } else {
            m_hooked.Answer(IDCANCEL);
        }

        const InstallResult result = installer->Uninstall();
        EXPECT_EQ(0, m_hooked.UnscriptedBoxes);
        ASSERT_EQ(retry ? 2u : 1u, m_hooked.Messages.size());
        for (const auto& message : m_hooked.Messages) {
            EXPECT_EQ(recordText, message.Text);
            EXPECT_EQ(kRetryBox, message.Type);
        }
        // The record is the last step: the manual and its shortcuts are gone either way.
        EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals"));
        EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
        EXPECT_FALSE(leaftest::PathExists(Special(CSIDL_PROGRAMS) + L"\\Manuals"));
        EXPECT_TRUE(leaftest::PathExists(Destination()));
        if (retry) {
            EXPECT_EQ(InstallResult::Completed, result);
            // The folders made for the record go with it, not just the file.
            EXPECT_FALSE(leaftest::PathExists(Special(CSIDL_LOCAL_APPDATA) + L"\\Leaf Works"));
            EXPECT_FALSE(installer->IsInstalled());
        } else {
            EXPECT_EQ(InstallResult::Cancelled, result);
            EXPECT_EQ(record, ReadTextFile(RecordFile()));
            EXPECT_NE(0u, Attributes(RecordFile()) & FILE_ATTRIBUTE_READONLY);
            EXPECT_TRUE(installer->IsInstalled());
            // Still recorded: a later run can finish the removal.
            SetFileAttributesW(RecordFile().c_str(), FILE_ATTRIBUTE_NORMAL);
            m_callback = CScriptedCallback();
            EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
            EXPECT_TRUE(m_callback.Messages.empty());
            EXPECT_FALSE(leaftest::PathExists(RecordFile()));
        }
    }
}
