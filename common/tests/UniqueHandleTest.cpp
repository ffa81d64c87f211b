/*
 * Checks who closes a handle, and when, with a traits type whose handles are plain integers and
 * whose Close only records the number in g_closed. The fixture's tests let their owners leave an
 * inner block and then compare that list, so the order of closes counts as well as their number.
 * The list is shared, so it is emptied before each of those tests. The last test uses the real
 * Windows handle types and looks only at their invalid values.
 */
#include "common/UniqueHandle.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

#include "common/FindHandle.h"
#include "common/KernelHandle.h"

namespace {

// Handles are numbers; 0 and -1 are both no handle, as null and INVALID_HANDLE_VALUE are for a
// kernel handle. Every close is written down.
std::vector<int> g_closed;

struct CountedTraits {
    using Handle = int;
    static Handle Invalid() { return 0; }
    static bool IsValid(Handle handle) { return handle != 0 && handle != -1; }
    static void Close(Handle handle) { g_closed.push_back(handle); }
};

using CCounted = CUniqueHandle<CountedTraits>;

// Two owners of one handle would close it twice, so copying must not compile.
static_assert(!std::is_copy_constructible_v<CCounted> && !std::is_copy_assignable_v<CCounted>);
static_assert(std::is_nothrow_move_constructible_v<CCounted> && std::is_nothrow_move_assignable_v<CCounted>);

class UniqueHandle : public testing::Test {
protected:
    void SetUp() override { g_closed.clear(); }
};

TEST_F(UniqueHandle, ClosesAValidHandleOnceAndNoInvalidOne)
{
    struct Case {
        const char* name;
        int handle;
        bool valid;
    } cases[] = {{"handle", 7, true}, {"zero", 0, false}, {"minus one", -1, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // SetUp runs once per test, not per case, so the closes of the case before are dropped
        // here.
        g_closed.clear();
        {
            const CCounted owner(test.handle);
            EXPECT_EQ(owner.Get(), test.handle);
            EXPECT_EQ(owner.IsValid(), test.valid);
            EXPECT_EQ(static_cast<bool>(owner), test.valid);
            EXPECT_TRUE(g_closed.empty());
        }
        // Leaving the block closes 7 and records {7}; 0 and -1 must leave the list empty.
        EXPECT_EQ(g_closed, test.valid ? std::vector<int>{test.handle} : std::vector<int>{});
    }
    g_closed.clear();
    {
        const CCounted empty;
        EXPECT_EQ(empty.Get(), 0);
        EXPECT_FALSE(empty.IsValid());
    }
    EXPECT_TRUE(g_closed.empty());
}

TEST_F(UniqueHandle, MovingHandsTheHandleOverAndClosesItOnce)
{
    {
        CCounted first(7);
        CCounted second(std::move(first));
        EXPECT_EQ(first.Get(), 0);
        EXPECT_EQ(second.Get(), 7);

        CCounted third(8);
        third = std::move(second);
        EXPECT_EQ(g_closed, std::vector<int>{8}) << "the handle it held is closed when another is moved in";
        EXPECT_EQ(second.Get(), 0);
        EXPECT_EQ(third.Get(), 7);
    }
    // Only the third owner still holds a handle here. The first two were set to 0 by the moves, so
    // 7 is recorded once, after the 8 that the assignment closed.
    EXPECT_EQ(g_closed, (std::vector<int>{8, 7}));
}

TEST_F(UniqueHandle, ResetClosesTheOldHandleAndOwnsTheNew)
{
    {
        CCounted owner(7);
        owner.Reset(8);
        EXPECT_EQ(g_closed, std::vector<int>{7});
        EXPECT_EQ(owner.Get(), 8);
        owner.Reset();
        EXPECT_EQ(g_closed, (std::vector<int>{7, 8}));
        EXPECT_FALSE(owner.IsValid());
        // The owner is empty here, so taking -1 closes nothing, and replacing -1 with 9 must not
        // close anything either.
        owner.Reset(-1);
        owner.Reset(9);
        EXPECT_EQ(g_closed, (std::vector<int>{7, 8})) << "minus one is never closed";
    }
    EXPECT_EQ(g_closed, (std::vector<int>{7, 8, 9}));
}

TEST_F(UniqueHandle, ReleaseGivesTheHandleUpWithoutClosingIt)
{
    {
        CCounted owner(7);
        EXPECT_EQ(owner.Release(), 7);
        EXPECT_EQ(owner.Get(), 0);
    }
    EXPECT_TRUE(g_closed.empty());
}

TEST_F(UniqueHandle, ReceiveClosesTheOldHandleAndKeepsWhatIsWritten)
{
    {
        CCounted owner(7);
        int* place = owner.Receive();
        EXPECT_EQ(g_closed, std::vector<int>{7});
        // The place handed out already holds the invalid value, so if nothing is written to it the
        // owner stays empty and does not close 7 again.
        EXPECT_EQ(*place, 0);
        *place = 8;
        // The pointer leads to the owner's own handle: the 8 written through it is owned at once
        // and closed at the end of the block.
        EXPECT_EQ(owner.Get(), 8);
    }
    EXPECT_EQ(g_closed, (std::vector<int>{7, 8}));
}

// What counts as no handle differs: FindFirstFileW fails only with INVALID_HANDLE_VALUE, the other
// kernel functions with null or INVALID_HANDLE_VALUE.
TEST(PlatformHandles, KnowTheirInvalidValues)
{
    EXPECT_FALSE(CKernelHandle().IsValid());
    EXPECT_FALSE(CKernelHandle(nullptr).IsValid());
    EXPECT_FALSE(CKernelHandle(INVALID_HANDLE_VALUE).IsValid());
    // An empty owner holds its own type's invalid value, null here but INVALID_HANDLE_VALUE for a
    // find handle.
    EXPECT_EQ(CKernelHandle().Get(), nullptr);
    EXPECT_FALSE(CFindHandle().IsValid());
    EXPECT_FALSE(CFindHandle(INVALID_HANDLE_VALUE).IsValid());
    EXPECT_EQ(CFindHandle().Get(), INVALID_HANDLE_VALUE);
}

}  // namespace
