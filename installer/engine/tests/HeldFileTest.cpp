/*
 * Checks what installing and removing do when another process holds one file of the manual. Each
 * test runs a Retry round, in which the holder lets go while the second box is open, and a Cancel
 * round, in which it holds on until the installer has returned. The position of the held file in
 * the listing decides what Cancel must leave: entries on one side of it have been dealt with,
 * those on the other are untouched.
 */
#include <algorithm>

#include "installer/engine/tests/FaultFixture.h"
#include "installer/engine/tests/HeldFile.h"

namespace {

class HeldFileTest : public FaultTest {
protected:
    void SetUp() override
    {
        FaultTest::SetUp();
        WriteSettings(DefaultSettings());
        WriteSource(L"index.html", L"<html>new");
        WriteSource(L"a.html", L"<html>a");
        WriteSource(L"pages\\b.html", L"<html>b");
    }

    size_t IndexOf(const FileList& list, const std::wstring& relative)
    {
        // Gives list.size() when the path is not in the list, so callers check the result before
        // they use it as an index.
        return static_cast<size_t>(
            std::find_if(list.begin(), list.end(),
                         [&](const FileEntry& e) { return e.RelativePath == relative; }) -
            list.begin());
    }
};

}  // namespace

// The old file is put in place before the holder starts, so the copy has something to overwrite.
// Its content differs from the source, which shows afterwards whether it was replaced.
TEST_F(HeldFileTest, ACopyOverAFileAnotherProcessHoldsWaitsInTheRetryBox)
{
    const FileList list = SourceList();
    const size_t held = IndexOf(list, L"index.html");
    ASSERT_LT(held, list.size());
    const std::wstring target = ManualFolder() + L"\\index.html";

    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "Retry once it is released" : "Cancel");
        // Clears what the round before installed; otherwise its files, record and links would be
        // taken for results of this one.
        RemoveInstallation();
        ASSERT_TRUE(WriteTextFile(target, L"<html>old"));
        CHeldFile holder(target);
        ASSERT_TRUE(holder.IsHeld());
        const auto installer = HookedInstaller();
        if (retry) {
            m_hooked.Answer(IDRETRY);  // still held: asked again
            m_hooked.Answer(IDRETRY, [&] { EXPECT_TRUE(holder.Release()); });
        } else {
            m_hooked.Answer(IDCANCEL);
        }

        const InstallResult result = installer->Install();
        // The holder shares the file with nobody, so it must let go before the content is read
        // below. After the Retry round it has already ended, and this returns true at once.
        ASSERT_TRUE(holder.Release());
        EXPECT_EQ(0, m_hooked.UnscriptedBoxes);
        ASSERT_EQ(retry ? 2u : 1u, m_hooked.Messages.size());
        for (const auto& message : m_hooked.Messages) {
            EXPECT_EQ(
                L"Can not copy \"" + SourceFolder() + L"\\index.html\" to \"" + target + L"\".",
                message.Text);
            EXPECT_EQ(kRetryBox, message.Type);
        }
        if (retry) {
            EXPECT_EQ(InstallResult::Completed, result);
            for (const FileEntry& entry : list)
                EXPECT_TRUE(HoldsCopyOf(ManualFolder(), entry))
                    << testing::PrintToString(entry.RelativePath);
            EXPECT_TRUE(leaftest::PathExists(RecordFile()));
            EXPECT_TRUE(ReadShortcut(DesktopLink()).Read);
        } else {
            EXPECT_EQ(InstallResult::Cancelled, result);
            EXPECT_EQ(L"<html>old", ReadTextFile(target));
            for (size_t i = 0; i < list.size(); ++i) {
                if (i == held)
                    continue;
                SCOPED_TRACE(testing::PrintToString(list[i].RelativePath));
                // Copying follows the listing: entries before the held file are complete and later
                // ones were never begun.
                EXPECT_EQ(i < held, HoldsCopyOf(ManualFolder(), list[i]));
                if (i > held) {
                    EXPECT_FALSE(leaftest::PathExists(ManualFolder() + L"\\" + list[i].RelativePath));
                }
            }
            // The record and the links come after the copying, so a cancelled copy leaves neither.
            EXPECT_FALSE(leaftest::PathExists(RecordFile()));
            EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
            EXPECT_FALSE(leaftest::PathExists(StartMenuLink()));
        }
    }
}

TEST_F(HeldFileTest, RemovingAFileAnotherProcessHoldsWaitsInTheRetryBox)
{
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "Retry once it is released" : "Cancel");
        RemoveInstallation();
        ASSERT_EQ(InstallResult::Completed, LoadedInstaller()->Install());
        // Drops what the installation reported, so that the callback starts the removal empty.
        m_callback = CScriptedCallback();
        FileList installed;
        // The installed tree is listed to learn its order, which the checks after Cancel depend
        // on.
        ASSERT_EQ(InstallResult::Completed,
                  LoadedInstaller()->EnumerateTree(ManualFolder(), L".", installed));
        const size_t held = IndexOf(installed, L"index.html");
        ASSERT_LT(held, installed.size());
        const std::wstring target = ManualFolder() + L"\\index.html";
        CHeldFile holder(target);
        ASSERT_TRUE(holder.IsHeld());
        const auto installer = HookedInstaller();
        if (retry) {
            m_hooked.Answer(IDRETRY);
            m_hooked.Answer(IDRETRY, [&] { EXPECT_TRUE(holder.Release()); });
        } else {
            m_hooked.Answer(IDCANCEL);
        }

        const InstallResult result = installer->Uninstall();
        // The file must be free before its content is read in the Cancel round.
        ASSERT_TRUE(holder.Release());
        EXPECT_EQ(0, m_hooked.UnscriptedBoxes);
        ASSERT_EQ(retry ? 2u : 1u, m_hooked.Messages.size());
        for (const auto& message : m_hooked.Messages) {
            EXPECT_EQ(L"Can not delete \"" + target + L"\".", message.Text);
            EXPECT_EQ(kRetryBox, message.Type);
        }
        if (retry) {
            EXPECT_EQ(InstallResult::Completed, result);
            // The folder above the manual's own goes too, once it is empty.
            EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals"));
            EXPECT_FALSE(leaftest::PathExists(RecordFile()));
            EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
            EXPECT_FALSE(leaftest::PathExists(StartMenuLink()));
        } else {
            EXPECT_EQ(InstallResult::Cancelled, result);
            EXPECT_EQ(L"<html>new", ReadTextFile(target));
            // Removed last entry first: those after the held file are gone, those before stay.
            for (size_t i = 0; i < installed.size(); ++i) {
                if (i == held)
                    continue;
                SCOPED_TRACE(testing::PrintToString(installed[i].RelativePath));
                EXPECT_EQ(i < held, leaftest::PathExists(ManualFolder() + L"\\" + installed[i].RelativePath));
            }
            // Files are deleted before the links and the record. A removal cancelled at a file
            // therefore leaves all of these, and the manual still counts as installed.
            EXPECT_TRUE(leaftest::PathExists(RecordFile()));
            EXPECT_TRUE(ReadShortcut(DesktopLink()).Read);
            EXPECT_TRUE(ReadShortcut(StartMenuLink()).Read);
            EXPECT_TRUE(installer->IsInstalled());
        }
    }
}
