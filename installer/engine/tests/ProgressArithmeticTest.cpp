/*
 * Pins the rounding and the end points of the two stages of the progress bar.
 */
#include <gtest/gtest.h>

#include "installer/engine/ProgressArithmetic.h"

TEST(ProgressArithmetic, ListingFollowsTheSquareRootUpTo20)
{
    // The values fit the root divided by 5, rounded down: 2499 gives 49.99 / 5, so 9.
    const struct {
        size_t Entries;
        int Percent;
    } cases[] = {
        {0, 0},     {1, 0},     {24, 0},     {25, 1},     {99, 1},     {100, 2},      {2499, 9},
        {2500, 10}, {9999, 19}, {10000, 20}, {10001, 20}, {40000, 20}, {1000000, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Percent, ListingProgress(c.Entries)) << c.Entries << " entries";
}

TEST(ProgressArithmetic, TransferRunsFrom20To100)
{
    // The values fit 20 + 80 * done / total, rounded down: 1 of 3 gives 46.67, so 46.
    const struct {
        size_t Done;
        size_t Total;
        int Percent;
    } cases[] = {
        {1, 3, 46},  {2, 3, 73}, {3, 3, 100},     {1, 4, 40},          {3, 4, 80},
        {1, 1, 100}, {1, 7, 31}, {1, 100000, 20}, {99999, 100000, 99}, {100000, 100000, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Percent, TransferProgress(c.Done, c.Total)) << c.Done << " of " << c.Total;
}
