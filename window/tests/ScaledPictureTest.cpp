#include <gtest/gtest.h>

#include <string>

#include "window/ScaledPicture.h"

// The scale whose pictures a display gets: the nearest of 100 %, 150 % and 200 %, the larger of
// two as near, so that a picture is shrunk rather than blown up.
TEST(ScaledPicture, ADisplayGetsThePicturesOfTheNearestScale)
{
    const struct {
        int dotsPerInch;
        int art;
    } cases[] = {{72, 96}, {96, 96}, {119, 96}, {120, 144}, {144, 144}, {167, 144}, {168, 192}, {192, 192}, {288, 192}};
    for (const auto& test : cases)
        EXPECT_EQ(NearestArtDotsPerInch(test.dotsPerInch), test.art) << test.dotsPerInch;
}
