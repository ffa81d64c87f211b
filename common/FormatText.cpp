/*
 * Fills placeholders from the arguments in one pass from left to right. The argument, not the
 * placeholder, decides the form: a number gets one decimal even for %s. Inserted text is not
 * scanned again, so a percent sign in it stays.
 */
#include "common/FormatText.h"

#include <cstdio>

namespace {

// Digits as printf's "%.1f" writes them.
std::wstring OneDecimal(double number)
{
    // The first call only measures; the extra character below holds the terminating null and is
    // cut off afterwards.
    const int length = std::snprintf(nullptr, 0, "%.1f", number);
    if (length <= 0)
        return std::wstring();
    std::string digits(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&digits[0], digits.size(), "%.1f", number);
    digits.resize(static_cast<size_t>(length));
    return std::wstring(digits.begin(), digits.end());
}

std::wstring Shown(const FormatArgument& argument)
{
    return argument.IsNumber() ? OneDecimal(argument.Number()) : argument.Text();
}

bool HasAt(const std::wstring& text, size_t position, const wchar_t* part)
{
    return text.compare(position, std::char_traits<wchar_t>::length(part), part) == 0;
}

}  // namespace

FormatArgument::FormatArgument(const std::wstring& text) : m_isNumber(false), m_text(text), m_number(0.0) {}

FormatArgument::FormatArgument(const wchar_t* text) : m_isNumber(false), m_text(text), m_number(0.0) {}

FormatArgument::FormatArgument(double number) : m_isNumber(true), m_number(number) {}

std::wstring FormatText(const std::wstring& format, const std::vector<FormatArgument>& arguments)
{
    std::wstring result;
    size_t next = 0;
    size_t position = 0;
    while (position < format.size()) {
        // Tested first, so "%%s" yields "%s" and uses no argument.
        if (HasAt(format, position, L"%%")) {
            result += L'%';
            position += 2;
            continue;
        }
        const size_t placeholder = HasAt(format, position, L"%s") ? 2 : HasAt(format, position, L"%.1f") ? 4 : 0;
        // Once the arguments run out, a placeholder is copied as ordinary text; surplus arguments
        // are ignored.
        if (placeholder != 0 && next < arguments.size()) {
            result += Shown(arguments[next++]);
            position += placeholder;
            continue;
        }
        result += format[position++];
    }
    return result;
}
