#pragma once

#include <string>

// True for a character that a terminal acts on instead of showing, or that turns the text around
// it: the C0 controls (below U+0020), DEL, the C1 controls (U+0080 to U+009F), the line and
// paragraph separators U+2028 and U+2029, and the marks, embeddings, overrides and isolates of
// bidirectional text (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069).
bool IsTerminalControl(wchar_t character);

// `text` with each such character written out: \n, \r and \t, \xHH up to U+00FF, \uHHHH above;
// every other character stays as it is. Texts from a medium go through it before the report shows
// them, so that none can move the cursor, change the terminal or start a line of its own.
std::wstring VisibleText(const std::wstring& text);
