/*
 * Fills a small mounted drive in the middle of an installation and checks that the failed copy
 * waits in the retry box, with nothing lost or left half done. The set-up skips the test unless X:
 * is there and small, and then records a folder on X: as the destination, so that the installer
 * copies there. A hook on the progress reports fills the drive between two copies, and scripted
 * answers play the user. Both rounds share the drive and the record, so each must begin from the
 * same state.
 */
#include <shlobj.h>

#include "common/KernelHandle.h"
#include "installer/engine/tests/FaultFixture.h"

namespace {

// A 2 MB drive that the test fixture mounts for these tests only.
const wchar_t kDrive[] = L"X:";
// 16 << 20 is 16,777,216 bytes. A larger X: is taken for a real disk, and the test body with its
// FillTheDrive does not run there.
const uint64_t kLargestTestDrive = UINT64_C(16) << 20;
// Five files of 262,144 bytes make 1,310,720, which a 2 MB drive holds. The size is also the bound
// in FillTheDrive: with less than this free, no further file fits.
const size_t kFileSize = 256 * 1024;

class FullDriveTest : public FaultTest {
protected:
    void SetUp() override
    {
        FaultTest::SetUp();
        ULARGE_INTEGER total = {};
        // The backslash matters: "X:" alone means the current folder on that drive, not its root.
        if (!GetDiskFreeSpaceExW((std::wstring(kDrive) + L"\\").c_str(), nullptr, &total, nullptr))
            GTEST_SKIP() << "drive X: is absent: its fixture could not mount a small tmpfs here "
                            "(that needs root with CAP_SYS_ADMIN)";
        // Never fill a drive that is not the small one made for this test.
        if (total.QuadPart > kLargestTestDrive)
            GTEST_SKIP() << "drive X: is not the small test drive";
        // A run that broke off may have left its files here, and an old filler would leave no room
        // for the folder and the copies.
        leaftest::RemoveTree(DriveFolder());
        DeleteFileW(Filler().c_str());
        ASSERT_TRUE(leaftest::MakeFolders(DriveFolder()));
        WriteRecord(DriveFolder());
        WriteSettings(DefaultSettings());
        // Each file repeats the first letter of its own name, so a copy with another file's
        // content would not pass for the right one.
        for (const wchar_t* name : {L"index.html", L"b.html", L"c.html", L"d.html", L"e.html"})
            WriteSource(name, std::wstring(kFileSize, name[0]));
    }

    void TearDown() override
    {
        leaftest::RemoveTree(DriveFolder());
        DeleteFileW(Filler().c_str());
        FaultTest::TearDown();
    }

    static std::wstring DriveFolder() { return std::wstring(kDrive) + L"\\Docs"; }
    static std::wstring DriveManualFolder() { return DriveFolder() + L"\\Manuals\\Guide"; }
    static std::wstring Filler() { return std::wstring(kDrive) + L"\\filler.bin"; }

    // Takes every byte left on the drive, as another program would.
    static void FillTheDrive()
    {
        // Closing the handle at the end of the function keeps filler.bin, so the space stays taken
        // until the file is deleted.
        const CKernelHandle file(CreateFileW(Filler().c_str(), GENERIC_WRITE, 0, nullptr,
                                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file.IsValid());
        const std::string chunk(64 * 1024, 'f');
        // A drive may refuse 64 KB and still have room for less, so each size is written until it
        // fails or is cut short and is then halved: 65536, 32768 and so on down to 512.
        for (DWORD size = 64 * 1024; size >= 512; size /= 2) {
            DWORD written = 0;
            while (WriteFile(file.Get(), chunk.data(), size, &written, nullptr) &&
                   written == size) {
            }
        }
        ULARGE_INTEGER available = {};
        GetDiskFreeSpaceExW((std::wstring(kDrive) + L"\\").c_str(), &available, nullptr, nullptr);
        EXPECT_LT(available.QuadPart, kFileSize) << "the drive did not fill up";
    }
};

}  // namespace

TEST_F(FullDriveTest, ACopyOntoAFullDriveWaitsInTheRetryBoxAndCancelTouchesNothingElse)
{
    const FileList list = SourceList();
    ASSERT_EQ(5u, list.size());
    // Entries 0 and 1 are copied whole and entry 2 meets the full drive. The expected message is
    // built from the listing, so it doesn't depend on the order in which the files are found.
    const size_t copiedBefore = 2;
    const std::wstring failedText =
        L"Can not copy \"" + SourceFolder() + L"\\" + list[copiedBefore].RelativePath +
        L"\" to \"" + DriveManualFolder() + L"\\" + list[copiedBefore].RelativePath + L"\".";
    const std::wstring record = ReadTextFile(RecordFile());
    const TreeSnapshot profile = SnapshotTree(Path(L"profile"));

    for (const bool freeSpace : {true, false}) {
        SCOPED_TRACE(freeSpace ? "Retry once there is space" : "Retry while full, then Cancel");
        // Only the manual goes. The Docs folder must stay, as it is the recorded destination.
        leaftest::RemoveTree(DriveFolder() + L"\\Manuals");
        DeleteFileW(Filler().c_str());
        const auto installer = HookedInstaller();
        // The report reached after two copies comes before the third file is begun, so the drive
        // fills exactly between them.
        m_hooked.AtReport(ReportsBeforeCopying(list.size()) + copiedBefore, [] { FillTheDrive(); });
        m_hooked.Answer(IDRETRY);  // still full: asked again
        // The first Retry fails in both rounds. The second box either frees the space and tries
        // again or cancels, which gives two messages each time.
        if (freeSpace)
            m_hooked.Answer(IDRETRY, [] { DeleteFileW(Filler().c_str()); });
        else
            m_hooked.Answer(IDCANCEL);

        const InstallResult result = installer->Install();
        EXPECT_EQ(0, m_hooked.UnscriptedBoxes);
        ASSERT_EQ(2u, m_hooked.Messages.size());
        for (const auto& message : m_hooked.Messages) {
            EXPECT_EQ(failedText, message.Text);
            EXPECT_EQ(kRetryBox, message.Type);
        }
        const TreeSnapshot drive = SnapshotTree(std::wstring(kDrive) + L"\\");
        // Apart from the manual and the filler only the empty Docs folder may be on the drive, so
        // a temporary file left elsewhere on it would show here.
        const TreeSnapshot outsideTheManual =
            Without(Without(drive, L"Docs\\Manuals"), L"filler.bin");
        EXPECT_EQ((TreeSnapshot{{L"Docs", "<folder>"}}), outsideTheManual);

        if (freeSpace) {
            EXPECT_EQ(InstallResult::Completed, result);
            for (const FileEntry& entry : list)
                EXPECT_TRUE(HoldsCopyOf(DriveManualFolder(), entry))
                    << testing::PrintToString(entry.RelativePath);
            EXPECT_TRUE(ReadShortcut(DesktopLink()).Read);
            EXPECT_EQ(L"TotalSize=" + std::to_wstring(5 * kFileSize),
                      IniSection(RecordFile(), L"Install").back());
            // The next round compares with the record and profile read before the loop, so both
            // are put back to that state.
            RemoveInstallation();
            WriteRecord(DriveFolder());
        } else {
            EXPECT_EQ(InstallResult::Cancelled, result);
            // The copies made before are whole; of the failed one not even a cut-off part stays.
            for (size_t i = 0; i < list.size(); ++i) {
                SCOPED_TRACE(testing::PrintToString(list[i].RelativePath));
                if (i < copiedBefore)
                    EXPECT_TRUE(HoldsCopyOf(DriveManualFolder(), list[i]));
                else
                    EXPECT_FALSE(leaftest::PathExists(DriveManualFolder() + L"\\" + list[i].RelativePath));
            }
            // Cancel during the copying comes before the record and the shortcuts are written, so
            // both are as they were.
            EXPECT_EQ(record, ReadTextFile(RecordFile()));
            EXPECT_EQ(profile, SnapshotTree(Path(L"profile")));
        }
    }
}
