#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "checker/ProgramTexts.h"
#include "common/FindHandle.h"
#include "common/KernelHandle.h"
#include "tests/driver/ProgramPaths.h"

namespace {

std::string ReadFileBytes(const std::wstring& path)
{
    std::string bytes;
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    char buffer[16 * 1024];
    DWORD read = 0;
    while (file.IsValid() && ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

// The text of every .cpp file in the source folders `folders` (relative to the project).
std::string SourcesOf(const std::vector<std::wstring>& folders)
{
    const std::wstring root = leaftest::ToWindowsPath(CHECKER_PROJECT_SOURCE_DIR);
    std::string sources;
    for (const std::wstring& folder : folders) {
        const std::wstring directory = root + L"\\" + folder + L"\\";
        WIN32_FIND_DATAW found = {};
        const CFindHandle listing(FindFirstFileW((directory + L"*.cpp").c_str(), &found));
        if (!listing.IsValid())
            continue;
        do {
            sources += ReadFileBytes(directory + found.cFileName);
        } while (FindNextFileW(listing.Get(), &found));
    }
    return sources;
}

// The text as a wide literal in C++ source ("Can not read \"%s\"." within L"...").
std::string AsLiteral(const std::wstring& text)
{
    std::string literal = "L\"";
    for (const wchar_t character : text) {
        if (character == L'"')
            literal += "\\\"";
        else
            literal += static_cast<char>(character);
    }
    return literal + "\"";
}

// A text the checker expects but the program no longer writes would make every correct messages
// file look wrong.
TEST(CheckerProgramTexts, AreTheLiteralsOfEachProgram)
{
    const struct {
        const char* Program;
        const std::vector<std::wstring>& Texts;
        std::vector<std::wstring> Folders;
    } programs[] = {
        {"installer", InstallerTexts(), {L"installer\\engine", L"installer\\ui"}},
        {"launcher", LauncherTexts(), {L"launcher\\engine", L"launcher\\ui"}},
    };
    for (const auto& program : programs) {
        const std::string sources = SourcesOf(program.Folders);
        ASSERT_FALSE(sources.empty()) << program.Program;
        for (const std::wstring& text : program.Texts)
            EXPECT_NE(sources.find(AsLiteral(text)), std::string::npos) << program.Program << ": " << AsLiteral(text);
    }
}

}  // namespace
