/*
 * Builds a medium on disk for a launcher to run from: the constructor copies the programs, and
 * WriteLanguages adds pictures, documents, installers and the configuration that names them. The
 * recording program stands in for each installer, so a test can read from its log what was run.
 * The fixed colours let a test tell from one pixel which language's picture is shown, and whether
 * it is the selected one.
 */
#include "launcher/tests/FixtureMedium.h"

#include "launcher/tests/LabelBitmap.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ProgramPaths.h"

CFixtureMedium::CFixtureMedium()
{
    m_folder.Copy(leaftest::StartExe(), L"start.exe");
    m_folder.Copy(leaftest::ToWindowsPath(LAUNCHER_TEST_RECORDING_PROGRAM), L"RecordingProgram.exe");
}

bool CFixtureMedium::WriteText(const std::wstring& relativePath, const std::wstring& text) const
{
    return m_folder.WriteText(relativePath, text);
}

bool CFixtureMedium::WriteConfiguration(const std::wstring& text) const
{
    return WriteText(L"Configuration\\Leafrun.properties", text);
}

// For "German" the first line is Languages_German.LabelFile=Pictures\German.bmp. The paths must
// agree with those WriteLanguages writes to.
std::wstring CFixtureMedium::LanguageEntries(const std::wstring& name)
{
    const std::wstring prefix = L"Languages_" + name;
    return prefix + L".LabelFile=Pictures\\" + name + L".bmp\n" + prefix + L".SelectedLabelFile=Pictures\\" + name
        + L"_selected.bmp\n" + prefix + L".DocumentFile=Documents\\" + name + L".leafdoc\n" + prefix
        + L".InstallerFile=Setup\\" + name + L"\\Installer.exe\n";
}

bool CFixtureMedium::WriteLanguages(const std::vector<std::wstring>& names, const std::wstring& extraLines) const
{
    std::wstring configuration = L"MessagesFile=Messages\\Launcher.properties\nLanguages=";
    for (const std::wstring& name : names)
        configuration += name + L" ";
    configuration += L"\n";
    bool written = WriteText(L"Messages\\Launcher.properties", L"");
    for (size_t k = 0; k < names.size(); ++k) {
        const std::wstring& name = names[k];
        configuration += LanguageEntries(name);
        // Once one write fails, && skips the files that remain, and the configuration is not
        // written either.
        written = written
            && m_folder.Write(L"Pictures\\" + name + L".bmp",
                              SolidBitmapFile(200, 20, LabelColour(static_cast<int>(k))))
            && m_folder.Write(L"Pictures\\" + name + L"_selected.bmp",
                              SolidBitmapFile(200, 20, SelectedColour(static_cast<int>(k))))
            && WriteText(L"Documents\\" + name + L".leafdoc", name)
            && m_folder.Copy(RecordingProgram(), L"Setup\\" + name + L"\\Installer.exe");
    }
    return written && WriteConfiguration(configuration + extraLines);
}

std::string CFixtureMedium::InstallerLog(const std::wstring& name) const
{
    // The log lies beside the copy that wrote it, as in Setup\German\Installer.exe.log, so each
    // language has its own.
    return ReadTextFile(InstallerPath(name) + L".log");
}

std::wstring CFixtureMedium::InstallerPath(const std::wstring& name) const
{
    return PathOf(L"Setup\\" + name + L"\\Installer.exe");
}

COLORREF CFixtureMedium::LabelColour(int k)
{
    // Stays within a byte for k from 0 to 9: red runs from 30 to 255 here and from 230 down to 5
    // in SelectedColour. The green values, 90 and 160, keep the two kinds apart for every k.
    return RGB(30 + 25 * k, 90, 160);
}

COLORREF CFixtureMedium::SelectedColour(int k)
{
    return RGB(230 - 25 * k, 160, 40);
}

std::string ReadTextFile(const std::wstring& path)
{
    std::string bytes;
    leaftest::ReadBytes(path, bytes);
    return bytes;
}
