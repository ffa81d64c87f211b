/*
 * Builds an NSIS installer of the medium's manual with makensis, or returns the one built earlier.
 * The whole script is composed in memory first and compared with the one kept beside the program;
 * a build is skipped only if they match and the program exists. An empty path means that a step
 * failed.
 */
#include "bench/NsisInstaller.h"

#include <windows.h>

#include "common/PathHelpers.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/UnixCommand.h"

namespace {

std::string Narrow(const std::wstring& text)
{
    return leaftest::ToUtf8(text);
}

}  // namespace

std::wstring PrepareNsisInstaller(const CBenchMedium& medium, NsisCompression compression)
{
    const std::wstring name = compression == NsisCompression::Stored ? L"nsis-stored" : L"nsis-zlib";
    const std::wstring folder = ParentPath(medium.Program());
    const std::wstring program = folder + L"\\" + name + L".exe";
    const std::wstring script = folder + L"\\" + name + L".nsi";
    const std::wstring building = folder + L"\\" + name + L".building.nsi";
    const std::string source = leaftest::UnixPath(medium.Source());
    const std::string output = leaftest::UnixPathOfNewEntry(program);
    if (source.empty() || output.empty())
        return std::wstring();

    const TreeContent& content = medium.Content();
    std::string text;
    // NSIS ignores this comment line, but a manual with other counts gives a different text and so
    // forces a new build.
    text += "; the manual: " + std::to_string(content.Files) + " files in " +
            std::to_string(content.Folders) + " folders, " + std::to_string(content.Bytes) +
            " bytes\n";
    // The prefix runs 64-bit programs only.
    text += "Target amd64-unicode\n";
    text += "Name \"LeafBench " + Narrow(medium.Name()) + "\"\n";
    text += "OutFile \"" + output + "\"\n";
    text += compression == NsisCompression::Stored ? "SetCompress off\n" : "SetCompressor zlib\n";
    text += "RequestExecutionLevel user\n";
    text += "SilentInstall silent\n";
    // This path is used when the installer runs, so it goes in unconverted; OutFile and File are
    // read by makensis and take Unix paths.
    text += "InstallDir \"" + Narrow(medium.ManualFolder()) + "\"\n";
    text += "Section\n";
    text += "  SetOutPath \"$INSTDIR\"\n";
    text += "  File /r \"" + source + "/*\"\n";
    text += "SectionEnd\n";

    // The script beside the installer says what it was built from; it is written once the build
    // has succeeded, so that a build cut short is made again.
    std::string built;
    if (leaftest::ReadBytes(script, built) && built == text && leaftest::PathExists(program))
        return program;
    // The old record goes before the build, so that a failed build cannot leave it vouching for
    // the program.
    DeleteFileW(script.c_str());
    if (!leaftest::WriteBytes(building, text))
        return std::wstring();
    const std::string buildingPath = leaftest::UnixPath(building);
    const bool made = !buildingPath.empty() && leaftest::RunUnixProgram({"makensis", "-V1", buildingPath});
    const bool recorded = made && MoveFileExW(building.c_str(), script.c_str(), MOVEFILE_REPLACE_EXISTING);
    // After the rename nothing is left under this name; after a failure this removes the leftover
    // script.
    DeleteFileW(building.c_str());
    return recorded ? program : std::wstring();
}
