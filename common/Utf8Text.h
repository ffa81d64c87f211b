#pragma once

#include <string>

// `text` in UTF-8, the encoding of properties files, logs and redirected output. Characters
// UTF-16 cannot pair (a lone surrogate) become U+FFFD.
std::string Utf8Text(const std::wstring& text);
