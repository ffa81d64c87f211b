#include <gtest/gtest.h>

#include <string>

#include "common/ScaledPictureFile.h"

// A publisher's picture for a scale is named by the suffix before the extension of the file's
// own name, never of a folder's.
TEST(ScaledPictureFile, APicturesScaledVersionsAreNamedBeforeItsExtension)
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
