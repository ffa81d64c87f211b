/*
 * Takes the source folder away in the middle of an installation and checks how the copy meets the
 * loss, once with Retry and once with Cancel. The hooked callback renames the folder at a chosen
 * progress report, and a scripted answer can rename it back before the engine goes on. Because
 * files are read ahead of the copy, the failing file is not fixed: it is found from the message
 * text and must lie within the reader's stretch. Everything after that is judged by its index in
 * the list.
 */
#include "installer/engine/ProgressArithmetic.h"
#include "installer/engine/ReadAhead.h"
#include "installer/engine/tests/FaultFixture.h"

namespace {

// Pages enough that the reader cannot have read them all when the medium goes: the copy must meet
// the loss, wherever the reader then was.
constexpr size_t kMorePages = CReadAhead::kEntriesAhead + 4;
// Every copied entry reports a value of its own only below 80 entries.
static_assert(kMorePages + 7 < 80, "the vanishing is found by its progress report");

class SourceVanishTest : public FaultTest {
protected:
    void SetUp() override
    {
        FaultTest::SetUp();
        WriteSettings(DefaultSettings());
        WriteSource(L"index.html", L"<html>index");
        WriteSource(L"a.html", L"<html>a");
        WriteSource(L"b.html", L"<html>b");
        WriteSource(L"pages\\c.html", L"<html>c");
        WriteSource(L"pages\\d.html", L"<html>d");
        for (size_t page = 0; page < kMorePages; ++page)
            WriteSource(L"more\\page-" + std::to_wstring(page) + L".html", L"<html>" + std::to_wstring(page));
    }

    std::wstring AwayFolder() const { return MediumFolder() + L"\\manual.away"; }
};

}  // namespace

TEST_F(SourceVanishTest, RetryOnceTheSourceIsBackContinuesAndCancelKeepsWhatWasCopied)
{
    const FileList list = SourceList();
    // The 7 are index, a and b, the folder `pages` with its two files, and the folder `more`; the
    // generated pages make up the rest.
    ASSERT_EQ(kMorePages + 7, list.size());
    const size_t copiedBefore = 2;
    // What was read before the medium went is copied from memory; the first file read after it
    // fails. The reader is at most its stretch ahead of the copy.
    const auto failedText = [&](size_t index) {
        return L"Can not copy \"" + SourceFolder() + L"\\" + list[index].RelativePath + L"\" to \"" +
               ManualFolder() + L"\\" + list[index].RelativePath + L"\".";
    };
    std::vector<int> copyProgress;
    for (size_t done = 1; done <= list.size(); ++done)
        copyProgress.push_back(TransferProgress(done, list.size()));
    // Copying reports once for each entry, and the installation closes with a further 100.
    copyProgress.push_back(100);

    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "Retry once the source is back" : "Cancel");
        // The second turn must not find files, shortcuts or a record from the first, as it checks
        // that they are absent.
        RemoveInstallation();
        const auto installer = HookedInstaller();
        // The reports made before copying are skipped, then two more are let through for the first
        // two entries, so the loss falls inside the copy.
        m_hooked.AtReport(ReportsBeforeCopying(list.size()) + copiedBefore, [&] {
            EXPECT_TRUE(MoveFileW(SourceFolder().c_str(), AwayFolder().c_str()));
        });
        if (retry) {
            m_hooked.Answer(IDRETRY);  // still gone: asked again
            m_hooked.Answer(IDRETRY,
                            [&] { MoveFileW(AwayFolder().c_str(), SourceFolder().c_str()); });
        } else {
            m_hooked.Answer(IDCANCEL);
        }

        const InstallResult result = installer->Install();
        // Puts the source back after Cancel. After Retry the answer has already done so, and this
        // call finds nothing to move.
        MoveFileW(AwayFolder().c_str(), SourceFolder().c_str());
        ASSERT_TRUE(leaftest::PathExists(SourceFolder()));
        EXPECT_EQ(0, m_hooked.UnscriptedBoxes);
        ASSERT_EQ(retry ? 2u : 1u, m_hooked.Messages.size());
        // The first two entries were copied before the loss, so the search starts behind them. If
        // no text matches, it ends at list.size(), which is the limit below plus 9, so the
        // assertion stops the test before the index is used.
        size_t failing = copiedBefore;
        while (failing < list.size() && failedText(failing) != m_hooked.Messages.front().Text)
            ++failing;
        ASSERT_LE(failing, copiedBefore + CReadAhead::kEntriesAhead) << m_hooked.Messages.front().Text;
        // Folders are made without reading file content, so the entry that fails has to be a file.
        EXPECT_FALSE(list[failing].IsFolder());
        for (const auto& message : m_hooked.Messages) {
            EXPECT_EQ(failedText(failing), message.Text);
            EXPECT_EQ(L"Error", message.Caption);
            EXPECT_EQ(kRetryBox, message.Type);
        }

        if (retry) {
            EXPECT_EQ(InstallResult::Completed, result);
            for (const FileEntry& entry : list)
                EXPECT_TRUE(HoldsCopyOf(ManualFolder(), entry))
                    << testing::PrintToString(entry.RelativePath);
            // Each entry reported once: the retry does not count the file again.
            ASSERT_GE(m_hooked.Progress.size(), copyProgress.size());
            // Earlier reports belong to the preparation, so only the tail is compared: one value
            // for each entry and the final 100.
            EXPECT_EQ(copyProgress, std::vector<int>(m_hooked.Progress.end() - copyProgress.size(),
                                                     m_hooked.Progress.end()));
            EXPECT_TRUE(leaftest::PathExists(RecordFile()));
            EXPECT_TRUE(ReadShortcut(DesktopLink()).Read);
            EXPECT_TRUE(ReadShortcut(StartMenuLink()).Read);
        } else {
            EXPECT_EQ(InstallResult::Cancelled, result);
            for (size_t i = 0; i < list.size(); ++i) {
                SCOPED_TRACE(testing::PrintToString(list[i].RelativePath));
                // The list's order is the order of copying: everything before the failing entry
                // stays, and neither that file nor a later entry may exist, not even in part.
                if (i < failing)
                    EXPECT_TRUE(HoldsCopyOf(ManualFolder(), list[i]));
                else
                    EXPECT_FALSE(leaftest::PathExists(ManualFolder() + L"\\" + list[i].RelativePath));
            }
            EXPECT_FALSE(leaftest::PathExists(RecordFile()));
            EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
            EXPECT_FALSE(leaftest::PathExists(StartMenuLink()));
        }
    }
}
