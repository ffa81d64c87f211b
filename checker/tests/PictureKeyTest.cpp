/*
 * Checks what CheckMedium reports about the picture keys of the two settings files. For each case
 * the test appends one key to the fixture's own settings, writes a picture if the case has one,
 * and runs the check over the medium. The outcome is either an empty report or exactly one
 * warning, placed at the appended line. The cases vary the picture's place, format, size,
 * brightness and alpha channel, and the spelling of the key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/CheckMedium.h"
#include "checker/tests/CheckFixture.h"
#include "launcher/tests/LabelBitmap.h"
#include "tests/driver/FileSystem.h"

namespace {

// These paths are relative to the medium's root and serve twice: as the file to write and as the
// start of the expected report line.
const wchar_t kConfiguration[] = L"Configuration\\Leafrun.properties";
const wchar_t kSettings[] = L"Setup\\Leafset.properties";

struct PictureCase {
    const char* Name;
    std::wstring File;         // the settings file that gets the key as its last line
    std::wstring Line;         // key=value
    std::wstring Picture;      // written below the medium; empty: none
    std::string Bytes;
    // A part of the message is enough, because the test checks the file, line and severity
    // separately.
    std::wstring Expected;     // the one warning, "" when the medium stays clean
};

class CheckerPictureKey : public testing::TestWithParam<PictureCase> {};

TEST_P(CheckerPictureKey, IsReportedAtItsLine)
{
    const PictureCase& test = GetParam();
    CCheckFixture medium;
    // The fixture's lines stay in front of the new key, so a finding that they caused themselves
    // would show up in the cases that expect none.
    std::vector<std::wstring> lines =
        test.File == kConfiguration ? CCheckFixture::ConfigurationLines() : CCheckFixture::SettingsLines();
    // As the last line, the key has a line number equal to lines.size(), counted from 1, which the
    // expected start relies on below.
    lines.push_back(test.Line);
    ASSERT_TRUE(medium.WriteLines(test.File, lines));
    if (!test.Picture.empty()) {
        ASSERT_TRUE(medium.WriteBytes(test.Picture, test.Bytes));
    }
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    const std::vector<std::wstring> found = ReportLines(report);
    // Joined up front so that a failed expectation prints the whole report rather than just its
    // size.
    std::string listed;
    for (const std::wstring& line : found)
        listed += "  " + leaftest::ToUtf8(line) + "\n";
    if (test.Expected.empty()) {
        // No finding of whatever severity is accepted here, not just no warning.
        EXPECT_TRUE(found.empty()) << listed;
        return;
    }
    // Exactly one finding also means that one fault must not set off a second message: the 200 x
    // 20 background is nearly black, yet it may be reported for its size alone. The assertion also
    // guards found[0] below.
    ASSERT_EQ(found.size(), 1u) << listed;
    const std::wstring start = test.File + L":" + std::to_wstring(lines.size()) + L": warning: ";
    // rfind with position 0 can match at the very start only, which makes this a prefix test.
    EXPECT_EQ(found[0].rfind(start, 0), 0u) << listed;
    EXPECT_NE(found[0].find(test.Expected), std::wstring::npos) << listed;
}

// Light enough for the black heading.
const std::string kBackground = SolidBitmapFile(460, 345, RGB(190, 225, 200));
// Side art is 200 x 400 where the background is 460 x 345, so each picture doubles as the wrong
// size for the other's key, as in UninstallArtOfBackgroundSize.
const std::string kSideArt = SolidBitmapFile(200, 400, RGB(90, 10, 40));
// The first bytes of a PNG file.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(64, '\0');

// Background paths start at the medium's root, art paths at the Setup folder: Art\install.bmp is
// found as Setup\Art\install.bmp, and ..\Pictures\side.bmp as Pictures\side.bmp. The contrast is
// (L + 0.05) / 0.05 with L the relative luminance: RGB(10, 90, 40) has about 0.075, which gives
// 2.5, while kBackground reaches about 14.8. The light band covers y 80 to 105 and so encloses the
// heading's 83 to 103. The 79580 transparent pixels equal 173 rows of 460, and the 40000 are half
// of 200 x 400.
INSTANTIATE_TEST_SUITE_P(
    Branding, CheckerPictureKey,
    testing::Values(
        PictureCase{"Background", kConfiguration, L"BackgroundFile=Pictures\\brand.bmp", L"Pictures\\brand.bmp",
                    kBackground, L""},
        PictureCase{"BackgroundMissing", kConfiguration, L"BackgroundFile=Pictures\\brand.bmp", L"", "",
                    L"BackgroundFile 'Pictures\\brand.bmp' does not exist: the launcher shows its built-in "
                    L"background"},
        PictureCase{"BackgroundOfLabelSize", kConfiguration, L"BackgroundFile=Pictures\\brand.bmp",
                    L"Pictures\\brand.bmp", SolidBitmapFile(200, 20, RGB(1, 2, 3)),
                    L"is 200 x 20 pixels, not 460 x 345: the launcher shows its built-in background"},
        PictureCase{"BackgroundPngNamedBmp", kConfiguration, L"BackgroundFile=Pictures\\brand.bmp",
                    L"Pictures\\brand.bmp", kPng, L"is not a BMP picture the programs can load"},
        PictureCase{"BackgroundMisspelt", kConfiguration, L"backgroundFile=Pictures\\brand.bmp",
                    L"Pictures\\brand.bmp", kBackground, L"backgroundFile"},
        PictureCase{"InstallArt", kSettings, L"InstallArtFile=Art\\install.bmp", L"Setup\\Art\\install.bmp",
                    kSideArt, L""},
        PictureCase{"InstallArtBesideTheMediumRoot", kSettings, L"InstallArtFile=Art\\install.bmp",
                    L"Art\\install.bmp", kSideArt,
                    L"InstallArtFile 'Art\\install.bmp' does not exist: the install page shows the built-in "
                    L"side art"},
        PictureCase{"DarkBackground", kConfiguration, L"BackgroundFile=Pictures\\brand.bmp", L"Pictures\\brand.bmp",
                    SolidBitmapFile(460, 345, RGB(10, 90, 40)),
                    L"BackgroundFile 'Pictures\\brand.bmp' is too dark under the launcher's heading (x 47 to 435, y 83 "
                    L"to 103): the black heading has a contrast of 2.5:1 against it, where text needs at least 4.5:1 "
                    L"to be read easily"},
        // Dark but for a light band behind the heading.
        PictureCase{"DarkBackgroundLightUnderTheHeading", kConfiguration, L"BackgroundFile=Pictures\\brand.bmp",
                    L"Pictures\\brand.bmp",
                    BitmapFile(460, 345, [](int, int y) { return y >= 80 && y < 106 ? RGB(240, 240, 220) : RGB(10, 20, 60); }),
                    L""},
        PictureCase{"BackgroundWithAlpha", kConfiguration, L"BackgroundFile=Pictures\\brand.bmp", L"Pictures\\brand.bmp",
                    AlphaBitmapFile(460, 345, RGB(190, 225, 200), 0),
                    L"BackgroundFile 'Pictures\\brand.bmp' has an alpha channel that makes 79580 of its pixels "
                    L"transparent or partly so, which the programs do not use: they draw every pixel opaque, in the "
                    L"colour it holds"},
        PictureCase{"BackgroundOfOpaqueAlpha", kConfiguration, L"BackgroundFile=Pictures\\brand.bmp",
                    L"Pictures\\brand.bmp", AlphaBitmapFile(460, 345, RGB(190, 225, 200), 255), L""},
        // A fourth byte of zeros is the usual 32-bit picture without alpha.
        PictureCase{"BackgroundOfUnusedAlpha", kConfiguration, L"BackgroundFile=Pictures\\brand.bmp",
                    L"Pictures\\brand.bmp", AlphaBitmapFile(460, 345, RGB(190, 225, 200), 0, 0), L""},
        PictureCase{"InstallArtWithHalfAlpha", kSettings, L"InstallArtFile=Art\\install.bmp", L"Setup\\Art\\install.bmp",
                    AlphaBitmapFile(200, 400, RGB(90, 10, 40), 128),
                    L"InstallArtFile 'Art\\install.bmp' has an alpha channel that makes 40000 of its pixels"},
        PictureCase{"InstallArtStoredTopDown", kSettings, L"InstallArtFile=Art\\install.bmp",
                    L"Setup\\Art\\install.bmp", BitmapFile(200, 400, [](int, int) { return RGB(90, 10, 40); }, true),
                    L""},
        PictureCase{"UninstallArtOfBackgroundSize", kSettings, L"UninstallArtFile=..\\Pictures\\side.bmp",
                    L"Pictures\\side.bmp", kBackground,
                    L"is 460 x 345 pixels, not 200 x 400: the removal pages show the built-in side art"}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.Name); });

}  // namespace
