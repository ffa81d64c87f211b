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

// A publisher's picture for a scale is named by the suffix before the extension of the file's
// own name, never of a folder's.
TEST(ScaledPicture, APicturesScaledVersionsAreNamedBeforeItsExtension)
{
    const struct {
        const wchar_t* path;
        int art;
        const wchar_t* scaled;
    } cases[] = {
        {L"C:\\Medium\\Art\\side.bmp", 144, L"C:\\Medium\\Art\\side.scale-150.bmp"},
        {L"C:\\Medium\\Art\\side.bmp", 192, L"C:\\Medium\\Art\\side.scale-200.bmp"},
        {L"C:\\Medium\\Art\\side.bmp", 96, L"C:\\Medium\\Art\\side.bmp"},
        {L"C:\\Medium v1.2\\Art\\side", 144, L"C:\\Medium v1.2\\Art\\side.scale-150"},
        {L"C:/Medium/Art/brand.logo.BMP", 192, L"C:/Medium/Art/brand.logo.scale-200.BMP"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ScaledPictureFile(test.path, test.art), test.scaled);
}
