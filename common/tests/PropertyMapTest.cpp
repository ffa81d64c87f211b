/*
 * Checks that a later Set replaces the earlier value, that keys differ by case, and that a missing
 * key gives false from Find and empty text from Get.
 */
#include "common/PropertyMap.h"

#include <gtest/gtest.h>

TEST(PropertyMap, LaterValueReplacesEarlierAndKeysAreCaseSensitive)
{
    PropertyMap map;
    map.Set(L"Key", L"1");
    map.Set(L"Key", L"2");
    map.Set(L"key", L"3");
    std::wstring value;
    EXPECT_TRUE(map.Find(L"Key", value));
    EXPECT_EQ(value, L"2");
    EXPECT_EQ(map.Get(L"key"), L"3");
    EXPECT_EQ(map.Get(L"KEY"), L"");
    EXPECT_FALSE(map.Find(L"KEY", value));
}
