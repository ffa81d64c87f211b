#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "tests/dllsearch/ImportedDlls.h"
#include "tests/dllsearch/PlantedDlls.h"
#include "tests/dllsearch/ProgramUnderTest.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ProgramPaths.h"

namespace {

struct ProgramCase {
    const char* name;
    std::wstring (*builtProgram)();
    std::unique_ptr<CProgramUnderTest> (*make)();
};

void PrintTo(const ProgramCase& c, std::ostream* out)
{
    *out << c.name;
}

std::wstring LeafcheckExe()
{
    return leaftest::ToWindowsPath(LEAFTEST_LEAFCHECK_EXE);
}

const ProgramCase kPrograms[] = {
    {"Leafset", leaftest::LeafsetExe, InstallerUnderTest},
    {"start", leaftest::StartExe, LauncherUnderTest},
    {"leafcheck", LeafcheckExe, CheckerUnderTest},
};

// The DLLs that Windows always takes from the system folder (known DLLs, and so are the DLLs that
// they import) and that Wine never takes from the program's folder.
const char* const kLoadTimeDlls[] = {"gdi32.dll", "kernel32.dll", "msvcrt.dll", "user32.dll"};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Joined(const std::vector<std::wstring>& names)
{
    std::string text;
    for (const std::wstring& name : names)
        text += (text.empty() ? "" : " ") + leaftest::ToUtf8(name);
    return text;
}

class DllSearch : public testing::TestWithParam<ProgramCase> {};

// The rest loads only once the entry point has restricted the search.
TEST_P(DllSearch, TheProgramImportsAtLoadTimeOnlyDllsTheSystemTakesFromItsOwnFolder)
{
    const std::vector<std::string> imported = ImportedDlls(GetParam().builtProgram());
    ASSERT_FALSE(imported.empty());
    std::string others;
    for (const std::string& name : imported) {
        if (std::find(std::begin(kLoadTimeDlls), std::end(kLoadTimeDlls), Lower(name)) == std::end(kLoadTimeDlls))
            others += (others.empty() ? "" : " ") + name;
    }
    EXPECT_EQ(others, "");
}

TEST_P(DllSearch, NoDllPlantedBesideTheProgramIsLoaded)
{
    const std::unique_ptr<CProgramUnderTest> program = GetParam().make();
    const std::vector<std::wstring> names = PlantedNames();
    // More than the names known from attacks: the system folder was listed.
    ASSERT_GT(names.size(), 15u);
    ASSERT_TRUE(PlantMarkers(leaftest::ToWindowsPath(LEAFTEST_MARKER_DLL), program->Folder(), names));

    EXPECT_TRUE(program->Run());
    EXPECT_EQ(Joined(LoadedMarkers(program->Folder())), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, DllSearch, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

}  // namespace
