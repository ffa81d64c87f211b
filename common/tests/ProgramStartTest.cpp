#include "common/ProgramStart.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

TEST(ProgramStart, OnlyTheFirstHolderOfTheNameRunsAndTheNameIsFreeOnceAllHaveEnded)
{
    // No other program of the session takes this name, and no window has it as its class.
    const std::wstring name = L"LeafsetProgramStartTest-" + std::to_wstring(GetCurrentProcessId());
    {
        const CProgramStart first(name.c_str());
        ASSERT_TRUE(first.IsFirstInstance());
        const CProgramStart second(name.c_str());
        EXPECT_FALSE(second.IsFirstInstance());
        EXPECT_TRUE(first.IsFirstInstance());
    }
    const CProgramStart again(name.c_str());
    EXPECT_TRUE(again.IsFirstInstance());
}
