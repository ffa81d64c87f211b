/*
 * Writes characters that would steer a terminal as visible escapes and copies the others. A
 * backslash in the text is copied too, so the result is for reading, not for turning back into the
 * original. The JSON report uses the same test to choose its own escapes.
 */
#include "checker/VisibleText.h"

#include <cwchar>

bool IsTerminalControl(wchar_t character)
{
    return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == 0x2028 ||
           character == 0x2029 || character == 0x061C || character == 0x200E || character == 0x200F ||
           (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
}

std::wstring VisibleText(const std::wstring& text)
{
    std::wstring visible;
    visible.reserve(text.size());
    for (const wchar_t character : text) {
        if (!IsTerminalControl(character)) {
            visible += character;
            continue;
        }
        switch (character) {
        case L'\n':
            visible += L"\\n";
            break;
        case L'\r':
            visible += L"\\r";
            break;
        case L'\t':
            visible += L"\\t";
            break;
        default: {
            wchar_t escape[8] = {};
            swprintf(escape, 8, character <= 0xFF ? L"\\x%02X" : L"\\u%04X", static_cast<unsigned>(character));
            visible += escape;
        }
        }
    }
    return visible;
}
