#pragma once

#include <string>
#include <vector>

namespace leaftest {

// One target of a browser's remote debugging interface, as its /json/list answer describes it:
// "page" for a page that a window shows, other types for the browser's own views.
struct BrowserPage {
    std::string type;
    std::string url;
    std::wstring title;
};

// The targets of a /json/list answer (a JSON array of objects); a value that is no string is
// passed over. False when the text is no such array.
bool ParseDevToolsPages(const std::string& json, std::vector<BrowserPage>& pages);

}  // namespace leaftest
