#pragma once

#include <string>

// Turns the bytes of a properties file into UTF-16 text: the encoding follows the byte-order mark
// (none or EF BB BF: UTF-8, FF FE: UTF-16 LE) and bytes that are not valid UTF-8 become U+FFFD.
// False, with `text` untouched, for FE FF.
bool DecodePropertiesText(const std::string& bytes, std::wstring& text);
