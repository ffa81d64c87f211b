#include <string>
#include <vector>

#include "installer/engine/CheckAhead.h"
#include "installer/engine/tests/FaultFixture.h"
#include "tests/driver/UnixCommand.h"

namespace {

constexpr size_t kPages = 3 * CCheckAhead::kEntriesAhead;

class RemovalRaceTest : public FaultTest {
protected:
    void SetUp() override
    {
        FaultTest::SetUp();
        WriteSettings(DefaultSettings());
    }

    std::wstring Tree() const { return Path(L"tree"); }
    std::wstring Page(size_t page) const { return Tree() + L"\\page-" + std::to_wstring(page) + L".html"; }
    std::wstring Precious(size_t page) const { return Path(L"precious-") + std::to_wstring(page) + L".txt"; }
};

}  // namespace

// In the middle of a removal something puts links in place of pages that are still to go: some
// the removal has already checked, some not yet. None of the files the links point to may go,
// whichever of the two it was.
TEST_F(RemovalRaceTest, APageTurnedIntoALinkWhileTheRemovalRunsKeepsWhatTheLinkPointsTo)
{
    std::vector<InstalledEntry> recorded;
    for (size_t page = 0; page < kPages; ++page) {
        ASSERT_TRUE(WriteTextFile(Page(page), L"page " + std::to_wstring(page)));
        ASSERT_TRUE(WriteTextFile(Precious(page), L"keep " + std::to_wstring(page)));
        recorded.push_back({InstalledKind::File, L"page-" + std::to_wstring(page) + L".html"});
    }
    const auto installer = HookedInstaller();
    // Deleted from the last page down: at the second report two pages are gone.
    std::vector<size_t> linked;
    m_hooked.AtReport(2, [&] {
        for (size_t page = 0; page + 2 < kPages; page += 3) {
            const std::wstring moved = Path(L"moved-") + std::to_wstring(page) + L".html";
            ASSERT_TRUE(MoveFileW(Page(page).c_str(), moved.c_str()));
            ASSERT_TRUE(leaftest::RunUnixProgram({"/bin/ln", "-s", leaftest::UnixPath(Precious(page)),
                                                  leaftest::UnixPathOfNewEntry(Page(page))}));
            linked.push_back(page);
        }
    });

    EXPECT_EQ(InstallResult::Completed, installer->DeleteTree(Tree(), CInstaller::DeletionOrder(recorded)));
    ASSERT_FALSE(linked.empty());
    for (size_t page = 0; page < kPages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(L"keep " + std::to_wstring(page), ReadTextFile(Precious(page)));
    }
    EXPECT_EQ(0, m_hooked.UnscriptedBoxes);
}
