/*
 * Watches and ends the session's browser from the Windows side. Each call of Pages reads the port
 * file anew, asks that port for the list and parses the answer; WaitForPage repeats this until a
 * page fits. Nothing is kept between calls, so a browser that starts or restarts meanwhile is
 * found.
 */
#include "tests/browser/SessionBrowser.h"

#include <cstdlib>

#include "tests/browser/FileUrl.h"
#include "tests/browser/LoopbackHttp.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/UnixCommand.h"
#include "tests/driver/Wait.h"

namespace leaftest {

CSessionBrowser::~CSessionBrowser()
{
    Stop();
}

bool CSessionBrowser::IsInstalled()
{
    return RunUnixProgram({"sh", "-c", "command -v chromium >/dev/null"});
}

bool CSessionBrowser::Stop() const
{
    return RunUnixProgram({LEAF_BROWSER_SCRIPT, "--stop"});
}

std::vector<BrowserPage> CSessionBrowser::Pages() const
{
    std::vector<BrowserPage> pages;
    // Its first line is the port.
    std::string portFile;
    if (!ReadBytes(Profile() + L"\\DevToolsActivePort", portFile))
        return pages;
    // atoi stops at the line break, and text without a number gives 0, which is refused below.
    const int port = std::atoi(portFile.c_str());
    std::string answer;
    if (port <= 0 || !GetFromLoopback(port, L"/json/list", answer) || !ParseDevToolsPages(answer, pages))
        pages.clear();
    return pages;
}

bool CSessionBrowser::WaitForPage(const std::wstring& file, const std::wstring& title, DWORD milliseconds) const
{
    // The browser reports Unix paths, so the Windows path is converted once before the wait;
    // without a conversion there is nothing to wait for.
    const std::string path = UnixPath(file);
    return !path.empty() && WaitUntil(
                                [&] {
                                    for (const BrowserPage& page : Pages()) {
                                        if (page.type == "page" && PathOfFileUrl(page.url) == path && page.title == title)
                                            return true;
                                    }
                                    return false;
                                },
                                milliseconds);
}

std::wstring CSessionBrowser::LogFile() const
{
    return Profile() + L".log";
}

std::wstring CSessionBrowser::Profile() const
{
    // The script's own rule: the profile lies beside the prefix.
    wchar_t prefix[MAX_PATH] = L"";
    const DWORD length = GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH);
    // A result of MAX_PATH or more means the value did not fit the buffer. A prefix /work/prefix
    // gives the profile /work/prefix-browser.
    return length > 0 && length < MAX_PATH ? ToWindowsPath(ToUtf8(prefix) + "-browser") : std::wstring();
}

std::wstring Describe(const std::vector<BrowserPage>& pages)
{
    std::wstring lines;
    for (const BrowserPage& page : pages)
        lines += FromUtf8(page.type + " " + page.url) + L" \"" + page.title + L"\"\n";
    return lines.empty() ? L"(no page)\n" : lines;
}

}  // namespace leaftest
