#pragma once

#include <string>

namespace leaftest {

// The text with its percent escapes (%20) decoded into the bytes they stand for.
std::string PercentDecoded(const std::string& text);

// The path that a file:// address names (decoded, as UTF-8), or empty text for any other address.
std::string PathOfFileUrl(const std::string& url);

}  // namespace leaftest
