#pragma once

#include <string>
#include <vector>

// One value for a placeholder of a translated text: a text (for %s) or a number (for %.1f).
class FormatArgument {
public:
    FormatArgument(const std::wstring& text);
    FormatArgument(const wchar_t* text);
    FormatArgument(double number);

    bool IsNumber() const { return m_isNumber; }
    const std::wstring& Text() const { return m_text; }
    double Number() const { return m_number; }

private:
    bool m_isNumber;
    std::wstring m_text;
    double m_number;
};

// Fills the placeholders of a (translated) text with `arguments` in order. Only %s, %.1f and %% mean
// anything; every other % sequence is shown as written, a placeholder without an argument left is
// shown as written, and extra arguments are ignored, so no translation can read what was not passed.
std::wstring FormatText(const std::wstring& format, const std::vector<FormatArgument>& arguments);
