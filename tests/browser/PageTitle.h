#pragma once

#include <string>

namespace leaftest {

// The text of an HTML file's <title> (UTF-8), which a browser reports as the page's title; empty
// when the file has none.
std::wstring TitleOfPage(const std::wstring& file);

}  // namespace leaftest
