/*
 * Fills a scratch folder with properties files, pictures, a manual and two programs, and gives
 * tests the means to alter single files there. The static line lists supply what the constructor
 * writes; later edits touch only the files on disk, never the lists. An edit by ReplaceLine reads
 * the whole file back through LinesOf, changes one line and writes everything again through
 * WriteLines and WriteBytes. Text is wide in memory and UTF-8 on disk. ReportLines flattens a
 * report into strings that carry line numbers, so the order of the lists matters to whoever
 * compares them.
 */
#include "checker/tests/CheckFixture.h"

#include <windows.h>

#include "common/KernelHandle.h"
#include "installer/engine/InstallerTexts.h"
#include "launcher/engine/LauncherTexts.h"
#include "launcher/tests/LabelBitmap.h"
#include "tests/driver/ProgramPaths.h"

namespace {

// The first call only measures and the second fills the buffer. The length is passed explicitly,
// so no terminating null is counted or written, and empty text gives an empty string.
std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring Wide(const std::string& bytes)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), static_cast<int>(bytes.size()), &text[0], size);
    return text;
}

std::vector<std::wstring> IdentityTranslations(const std::vector<std::wstring>& texts)
{
    std::vector<std::wstring> lines;
    for (const std::wstring& text : texts)
        lines.push_back(text + L"=" + text);
    return lines;
}

// Whatever is neither an error nor a warning is named "info".
const wchar_t* LevelName(Severity level)
{
    return level == Severity::Error ? L"error" : level == Severity::Warning ? L"warning" : L"info";
}

}  // namespace

std::vector<std::wstring> CCheckFixture::ConfigurationLines()
{
    return {
        L"MessagesFile=Messages\\Launcher.properties",                 // 1
        L"Languages=English",                                          // 2
        L"Languages_English.LabelFile=Pictures\\label.bmp",            // 3
        L"Languages_English.SelectedLabelFile=Pictures\\label_on.bmp",  // 4
        L"Languages_English.DocumentFile=Manual\\index.html",          // 5
        L"Languages_English.InstallerFile=Setup\\Leafset.exe",         // 6
    };
}

std::vector<std::wstring> CCheckFixture::SettingsLines()
{
    return {
        L"CompanyName=Leafcheck Fixtures",            // 1
        L"ProductName=Fixture",                       // 2
        L"ModelName=Fixture One",                     // 3
        L"Administrator=false",                       // 4
        L"MessagesFile=Messages.properties",          // 5
        L"SourceDirectory=..\\Manual",                // 6
        L"InstallDirectory=Leafcheck Fixture\\Manual",  // 7
        L"ManualName=Fixture Manual",                 // 8
        L"Version=3",                                 // 9
        L"ShortcutFile=index.html",                   // 10
        L"DesktopShortcutName=Fixture Manual.lnk",    // 11
        L"StartMenuShortcutName=Fixture Manual.lnk",  // 12
        L"RequireSpace=1048576",                      // 13
        L"NotRegister=false",                         // 14
    };
}

// One line per text, in the order of the programs' lists, from line 1.
std::vector<std::wstring> CCheckFixture::LauncherMessageLines()
{
    return IdentityTranslations(LauncherTexts());
}

std::vector<std::wstring> CCheckFixture::InstallerMessageLines()
{
    return IdentityTranslations(InstallerTexts());
}

// The files created here have to match the paths named in ConfigurationLines, such as
// Pictures\label.bmp and Setup\Leafset.exe. Rename one in both places, or the medium refers to a
// file that does not exist.
CCheckFixture::CCheckFixture()
{
    WriteLines(L"Configuration\\Leafrun.properties", ConfigurationLines());
    WriteLines(L"Messages\\Launcher.properties", LauncherMessageLines());
    WriteBytes(L"Pictures\\label.bmp", SolidBitmapFile(200, 20, RGB(0, 80, 160)));
    WriteBytes(L"Pictures\\label_on.bmp", SolidBitmapFile(200, 20, RGB(200, 80, 0)));
    WriteBytes(L"Manual\\index.html", "<html><body>Fixture</body></html>\n");
    WriteBytes(L"Manual\\images\\plate.txt", "plate\n");
    m_folder.Copy(leaftest::StartExe(), L"start.exe");
    m_folder.Copy(leaftest::LeafsetExe(), L"Setup\\Leafset.exe");
    WriteLines(L"Setup\\Leafset.properties", SettingsLines());
    WriteLines(L"Setup\\Messages.properties", InstallerMessageLines());
}

// A file that cannot be opened gives no lines, just like an empty one. Line ends are dropped, but
// empty lines in between are kept so that positions still agree with line numbers.
std::vector<std::wstring> CCheckFixture::LinesOf(const std::wstring& file) const
{
    std::string bytes;
    const CKernelHandle handle(CreateFileW(PathOf(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    char buffer[4096];
    DWORD read = 0;
    while (handle.IsValid() && ReadFile(handle.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    std::vector<std::wstring> lines;
    const std::wstring text = Wide(bytes);
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(L'\n', start);
        // Without a final line feed, npos as the count takes the rest of the text. For "a\nb\n"
        // the start moves from 0 to 2 to 4, which is the size, so the last line feed adds no empty
        // third line.
        lines.push_back(text.substr(start, end == std::wstring::npos ? end : end - start));
        start = end == std::wstring::npos ? text.size() : end + 1;
    }
    return lines;
}

bool CCheckFixture::ReplaceLine(const std::wstring& file, const std::wstring& start,
                               const std::wstring& line) const
{
    std::vector<std::wstring> lines = LinesOf(file);
    for (auto current = lines.begin(); current != lines.end(); ++current) {
        // Searching backwards from position 0 can match only at the very beginning, which makes
        // this a prefix test. Only the first matching line is changed, so a short prefix may hit
        // the wrong one: "Languages" finds "Languages=English" before any "Languages_English"
        // line.
        if (current->rfind(start, 0) == 0) {
            if (line.empty())
                lines.erase(current);
            else
                *current = line;
            // Returning at once is needed after the erase, which invalidates the iterator that the
            // loop would advance.
            return WriteLines(file, lines);
        }
    }
    return false;
}

bool CCheckFixture::WriteLines(const std::wstring& file, const std::vector<std::wstring>& lines) const
{
    std::wstring text;
    // The last line gets its line feed too, which LinesOf does not count as a further line. An
    // empty list yields an empty file.
    for (const std::wstring& line : lines)
        text += line + L"\n";
    return WriteBytes(file, Utf8(text));
}

bool CCheckFixture::WriteBytes(const std::wstring& file, const std::string& bytes) const
{
    return m_folder.Write(file, bytes);
}

bool CCheckFixture::Remove(const std::wstring& file) const
{
    return DeleteFileW(PathOf(file).c_str()) != FALSE;
}

std::string AlphaBitmapFile(int width, int height, COLORREF colour, BYTE alpha, BYTE lowerAlpha)
{
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    // A positive height means that the rows are stored from the bottom up, so row 0 below is the
    // lowest one on screen.
    info.biHeight = height;  // bottom row first
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, at 14 + 40 = 54 bytes. With 4 bytes per pixel
    // every row is already a multiple of four and needs no padding, so 200 x 20 pixels make 54 +
    // 16000 = 16054 bytes.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(width * height * 4);
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    for (int row = 0; row < height; ++row) {
        // The rows written first are the lower half. With an odd height the middle row counts as
        // upper: of 5 rows, 0 and 1 get lowerAlpha and 2 to 4 get alpha.
        const BYTE rowAlpha = row < height / 2 ? lowerAlpha : alpha;
        for (int column = 0; column < width; ++column)
            bytes += std::string{static_cast<char>(GetBValue(colour)), static_cast<char>(GetGValue(colour)),
                                 static_cast<char>(GetRValue(colour)), static_cast<char>(rowAlpha)};
    }
    return bytes;
}

std::vector<std::wstring> ReportLines(const CCheckReport& report, bool withInfos)
{
    std::vector<std::wstring> lines;
    for (const Finding& finding : report.Findings()) {
        // Infos are left out unless asked for; the remaining findings keep the order of the
        // report.
        if (finding.Level == Severity::Info && !withInfos)
            continue;
        lines.push_back(finding.File + L":" + std::to_wstring(finding.Line) + L": " +
                        LevelName(finding.Level) + L": " + finding.Text);
    }
    return lines;
}
