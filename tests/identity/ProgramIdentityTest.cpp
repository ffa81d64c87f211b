/*
 * Checks what Windows shows of the built programs: their version resource, their icon and the
 * autorun file of the demo medium. The parameterised tests run once for each entry of kPrograms
 * and read a scratch copy of the program, never starting it. VersionBlock and VersionText read the
 * version data, IconGroupSizes parses the icon directory, and DrawnOnMagenta tests transparency by
 * actually drawing. The autorun test stands apart and follows the file's icon entry to the program
 * it names.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <set>
#include <string>
#include <vector>

#include "common/ModuleHandle.h"
#include "common/PathHelpers.h"
#include "common/UniqueHandle.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Image.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScratchFolder.h"
#include "window/DeviceContext.h"
#include "window/GdiObject.h"
#include "window/Selection.h"

namespace {

// An icon has to be released with DestroyIcon, not with DeleteObject as bitmaps and brushes are.
struct CIconTraits : CNullHandleTraits<HICON> {
    static void Close(HICON icon) { DestroyIcon(icon); }
};
using CIcon = CUniqueHandle<CIconTraits>;

// The id of each program's icon and window title.
constexpr WORD kIconId = 128;

// A plain function, so that its address fits ProgramCase::path beside those of the driver.
std::wstring LeafcheckExe()
{
    return leaftest::ToWindowsPath(LEAFTEST_LEAFCHECK_EXE);
}

// The path is kept as a function and called only when a test runs, so building the static table
// does not compute any paths. A program with hasIcon false must have no icon group at all.
struct ProgramCase {
    const char* name;
    std::wstring (*path)();
    const wchar_t* fileName;
    const wchar_t* description;
    bool hasIcon;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the
// structure's raw bytes.
void PrintTo(const ProgramCase& c, std::ostream* out)
{
    *out << c.name;
}

const ProgramCase kPrograms[] = {
    {"Leafset", leaftest::LeafsetExe, L"Leafset.exe", L"Leafset manual installer", true},
    {"start", leaftest::StartExe, L"start.exe", L"Leafset manual launcher", true},
    {"leafcheck", LeafcheckExe, L"leafcheck.exe", L"Leafset medium checker", false},
};

// The build's version, "major.minor.patch".
std::vector<WORD> BuildVersion()
{
    std::vector<WORD> parts;
    // strtoul stops at the first character that is no digit, and a dot there is skipped. "1.4.2"
    // gives 1, 4 and 2, and the loop ends at the terminating null.
    for (const char* at = LEAFTEST_VERSION; *at;) {
        char* end = nullptr;
        parts.push_back(static_cast<WORD>(strtoul(at, &end, 10)));
        at = *end == '.' ? end + 1 : end;
    }
    return parts;
}

std::vector<BYTE> VersionBlock(const std::wstring& program)
{
    // A size of zero means that no version data could be found. That case and a failed read both
    // give an empty block, which the caller checks before querying it.
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), nullptr);
    std::vector<BYTE> block(size);
    if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, block.data()))
        block.clear();
    return block;
}

// A text of the block's US English, UTF-16 table; "(none)" when it has no such value.
std::wstring VersionText(const std::vector<BYTE>& block, const std::wstring& name)
{
    void* value = nullptr;
    UINT length = 0;
    // The key names the language and code page in hexadecimal: 0409 is US English and 04B0 is
    // 1200, UTF-16. The translation entry must hold the same pair.
    const std::wstring path = L"\\StringFileInfo\\040904B0\\" + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || value == nullptr)
        return L"(none)";
    // The value points into the block, so the text is copied out, up to its terminating null.
    return std::wstring(static_cast<const wchar_t*>(value));
}

// The program's file is read through a copy: Wine maps its own start.exe in place of any file of
// that name that a program loads as a module.
class ProgramIdentity : public testing::TestWithParam<ProgramCase> {
protected:
    // Empty when the copy fails, so callers must check it before use.
    std::wstring Copy() const
    {
        const std::wstring copy = m_scratch.PathOf(L"program.exe");
        return m_scratch.Copy(GetParam().path(), L"program.exe") ? copy : std::wstring();
    }

private:
    // Belongs to the fixture, so the folder outlives the handles and blocks that a test body opens
    // on the copy.
    leaftest::CScratchFolder m_scratch;
};

TEST_P(ProgramIdentity, VersionResourceCarriesTheBuildsVersionAndNames)
{
    const ProgramCase& program = GetParam();
    const std::wstring copy = Copy();
    ASSERT_FALSE(copy.empty());
    const std::vector<BYTE> block = VersionBlock(copy);
    ASSERT_FALSE(block.empty()) << "no version resource in " << program.name;

    void* value = nullptr;
    UINT length = 0;
    // The root path gives the fixed, language-independent part. The pointer leads into the block,
    // which must stay alive while it is used.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
    // The signature that every VS_FIXEDFILEINFO begins with.
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    const std::vector<WORD> version = BuildVersion();
    ASSERT_EQ(version.size(), 3u) << LEAFTEST_VERSION;
    // Four 16-bit parts are packed into two DWORDs: 1.4.2 is stored as 0x00010004 and 0x00020000,
    // with the unused fourth part zero.
    EXPECT_EQ(HIWORD(fixed.dwFileVersionMS), version[0]);
    EXPECT_EQ(LOWORD(fixed.dwFileVersionMS), version[1]);
    EXPECT_EQ(HIWORD(fixed.dwFileVersionLS), version[2]);
    EXPECT_EQ(LOWORD(fixed.dwFileVersionLS), 0);
    EXPECT_EQ(fixed.dwProductVersionMS, fixed.dwFileVersionMS);
    EXPECT_EQ(fixed.dwProductVersionLS, fixed.dwFileVersionLS);
    EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));

    // Explorer reads the texts of the language that the translation table names first.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // Each translation is a pair of WORDs, language and then code page; at least one pair must be
    // there before it is read.
    ASSERT_GE(length, 2 * sizeof(WORD));
    EXPECT_EQ(static_cast<const WORD*>(value)[0], 0x409);
    EXPECT_EQ(static_cast<const WORD*>(value)[1], 1200);

    const std::wstring versionText = leaftest::FromUtf8(LEAFTEST_VERSION);
    EXPECT_EQ(VersionText(block, L"FileVersion"), versionText);
    EXPECT_EQ(VersionText(block, L"ProductVersion"), versionText);
    EXPECT_EQ(VersionText(block, L"CompanyName"), L"Leafset project");
    EXPECT_EQ(VersionText(block, L"ProductName"), L"Leafset");
    EXPECT_EQ(VersionText(block, L"FileDescription"), program.description);
    EXPECT_EQ(VersionText(block, L"OriginalFilename"), program.fileName);
    EXPECT_EQ(VersionText(block, L"InternalName"), program.fileName);
}

// The widths of the pictures in an icon group (256 is written as 0); 0 bits when one is not 32-bit.
std::multiset<int> IconGroupSizes(HMODULE module, WORD id, int& fewestBits)
{
#pragma pack(push, 2)
    // With 2-byte packing an entry takes 4 + 4 + 4 + 2 = 14 bytes, as in the resource. Default
    // alignment would pad it to 16, and every entry after the first would be read from the wrong
    // place.
    struct GroupEntry {
        BYTE width, height, colours, reserved;
        WORD planes, bits;
        DWORD bytes;
        WORD id;
    };
    struct GroupHeader {
        WORD reserved, type, count;
    };
#pragma pack(pop)
    // A multiset keeps duplicates, so a size that is present twice does not compare equal to the
    // expected list.
    std::multiset<int> sizes;
    fewestBits = 0;
    // Resource type 14 is the icon group, the directory that lists the pictures; the pictures
    // themselves are separate resources.
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(14));
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* header = loaded ? static_cast<const GroupHeader*>(LockResource(loaded)) : nullptr;
    // The count comes from the file, so it is checked against the resource's real size before any
    // entry is read.
    if (!header || SizeofResource(module, found) < sizeof(GroupHeader) + header->count * sizeof(GroupEntry))
        return sizes;
    const auto* entries = reinterpret_cast<const GroupEntry*>(header + 1);
    // Starts at the expected depth and can only fall: entries of 32 and 8 bits give 8.
    fewestBits = 32;
    for (WORD k = 0; k < header->count; ++k) {
        // The width is a single byte, which cannot hold 256.
        sizes.insert(entries[k].width == 0 ? 256 : entries[k].width);
        if (entries[k].bits < fewestBits)
            fewestBits = entries[k].bits;
    }
    return sizes;
}

// The icon drawn at its size onto magenta: which of a corner and the centre it leaves magenta.
void DrawnOnMagenta(HICON icon, int size, bool& cornerShowsThrough, bool& centreShowsThrough)
{
    // The assertions return from this function only, which has to be void for them. The results go
    // through references and keep the caller's values when drawing fails.
    const BITMAPINFO info = leaftest::TopDownFormat(size, size);
    void* bits = nullptr;
    const CBitmap target(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(target);
    const CMemoryDC dc(nullptr);
    // Declared after the bitmap and the device context, so it is destroyed before both. GDI does
    // not delete a bitmap that is still selected.
    const CSelection selection(dc.Get(), target.Get());
    const COLORREF magenta = RGB(255, 0, 255);
    const CGdiObject<HBRUSH> brush(CreateSolidBrush(magenta));
    const RECT all{0, 0, size, size};
    // The background has to be there before the icon is drawn: transparent pixels then keep
    // exactly this colour.
    FillRect(dc.Get(), &all, brush.Get());
    ASSERT_TRUE(DrawIconEx(dc.Get(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL));
    cornerShowsThrough = GetPixel(dc.Get(), 0, 0) == magenta;
    centreShowsThrough = GetPixel(dc.Get(), size / 2, size / 2) == magenta;
}

TEST_P(ProgramIdentity, IconComesInEverySizeAndLoadsWithItsTransparentCorners)
{
    const ProgramCase& program = GetParam();
    const std::wstring copy = Copy();
    ASSERT_FALSE(copy.empty());
    // Loaded as data, the program gives access to its resources without running any of its code.
    const CModuleHandle module(LoadLibraryExW(copy.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    ASSERT_TRUE(module);
    int fewestBits = 0;
    const std::multiset<int> sizes = IconGroupSizes(module.Get(), kIconId, fewestBits);
    if (!program.hasIcon) {
        // No icon group means an empty set, and nothing further to load.
        EXPECT_TRUE(sizes.empty());
        return;
    }
    EXPECT_EQ(sizes, (std::multiset<int>{16, 32, 48, 256}));
    EXPECT_EQ(fewestBits, 32);

    for (const int size : {16, 32}) {
        SCOPED_TRACE(size);
        // Loaded without LR_SHARED, so the icon belongs to the test and CIcon destroys it.
        const CIcon icon(static_cast<HICON>(
            LoadImageW(module.Get(), MAKEINTRESOURCEW(kIconId), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
        ASSERT_TRUE(icon);
        ICONINFO parts{};
        ASSERT_TRUE(GetIconInfo(icon.Get(), &parts));
        // GetIconInfo creates new bitmaps that the caller must delete, so both get an owner at
        // once, before an assertion can leave the loop.
        const CBitmap colour(parts.hbmColor);
        const CBitmap mask(parts.hbmMask);
        BITMAP picture{};
        // A black and white icon has no colour bitmap.
        ASSERT_TRUE(colour);
        ASSERT_TRUE(GetObjectW(colour.Get(), sizeof(picture), &picture));
        EXPECT_EQ(picture.bmWidth, size);
        EXPECT_EQ(picture.bmHeight, size);
        // Both start at the failing value, so an early return from DrawnOnMagenta cannot pass the
        // checks below.
        bool cornerShowsThrough = false;
        bool centreShowsThrough = true;
        DrawnOnMagenta(icon.Get(), size, cornerShowsThrough, centreShowsThrough);
        EXPECT_TRUE(cornerShowsThrough) << "the tile's rounded corner is not transparent";
        EXPECT_FALSE(centreShowsThrough) << "the tile's centre is not opaque";
    }
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramIdentity, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

// Gives an empty text for a missing key. The file must come with its full path, because Windows
// looks for a bare name in its own folder.
std::wstring AutorunValue(const std::wstring& file, const wchar_t* key)
{
    wchar_t value[MAX_PATH] = {};
    GetPrivateProfileStringW(L"autorun", key, L"", value, MAX_PATH, file.c_str());
    return value;
}

// A drive holding the medium starts its start.exe and shows that program's icon.
TEST(DemoMediumAutorun, NamesStartExeAndItsIcon)
{
    const std::wstring medium = leaftest::ToWindowsPath(LEAFTEST_DEMO_MEDIUM);
    const std::wstring autorun = CombinePath(medium, L"autorun.inf");
    ASSERT_TRUE(leaftest::PathExists(autorun));
    EXPECT_EQ(AutorunValue(autorun, L"open"), L"start.exe");
    const std::wstring icon = AutorunValue(autorun, L"icon");
    // The steps below depend on this exact form: the part before the comma is the program, the 0
    // after it the index of the icon.
    ASSERT_EQ(icon, L"start.exe,0");
    const std::wstring program = CombinePath(medium, icon.substr(0, icon.find(L',')));
    HICON large = nullptr;
    // Asks for one large icon and no small one, so success is a count of 1. The handle then
    // belongs to the caller, and CIcon takes it over.
    ASSERT_EQ(ExtractIconExW(program.c_str(), 0, &large, nullptr, 1), 1u);
    const CIcon owned(large);
    EXPECT_TRUE(owned);
}

}  // namespace
