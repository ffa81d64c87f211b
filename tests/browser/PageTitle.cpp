/*
 * Finds a page's title by a plain search for the lower-case tags, without parsing the HTML.
 */
#include "tests/browser/PageTitle.h"

#include "tests/driver/FileSystem.h"

namespace leaftest {

std::wstring TitleOfPage(const std::wstring& file)
{
    std::string bytes;
    if (!ReadBytes(file, bytes))
        return std::wstring();
    const std::string open = "<title>";
    const size_t start = bytes.find(open);
    const size_t end = bytes.find("</title>");
    if (start == std::string::npos || end == std::string::npos || end < start)
        return std::wstring();
    // For <title>Hi</title> the length is 9 - 0 - 7 = 2.
    return FromUtf8(bytes.substr(start + open.size(), end - start - open.size()));
}

}  // namespace leaftest
