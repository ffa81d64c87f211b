#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/browser/DevToolsPages.h"

namespace leaftest {

// The browser that this build tree's Wine session opens pages in: Debian's chromium, which the
// prefix's browser bridge starts through tools/browser/chromium-for-wine with a profile beside the
// prefix. Its pages are read from its remote debugging interface on 127.0.0.1, whose port it
// writes into the profile. The destructor ends the browser, so that none is left holding the display
// or the profile after a test.
class CSessionBrowser {
public:
    CSessionBrowser() = default;
    ~CSessionBrowser();
    CSessionBrowser(const CSessionBrowser&) = delete;
    CSessionBrowser& operator=(const CSessionBrowser&) = delete;

    // Whether chromium is installed here at all.
    static bool IsInstalled();

    // Ends the browser and every process of it, if one runs; false when one is still there.
    bool Stop() const;

    // What the browser shows now (pages and its own views); empty when none runs or it does not answer.
    std::vector<BrowserPage> Pages() const;

    // Waits until a page shows the file at Windows path `file` with the title `title`.
    bool WaitForPage(const std::wstring& file, const std::wstring& title, DWORD milliseconds) const;

    // The profile's log of the browser's own output, for a report of what went wrong.
    std::wstring LogFile() const;

private:
    std::wstring Profile() const;
};

// The pages as lines of address and title, for a failure's message.
std::wstring Describe(const std::vector<BrowserPage>& pages);

}  // namespace leaftest
