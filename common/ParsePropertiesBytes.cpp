#include "common/ParsePropertiesBytes.h"

#include <windows.h>

#include <algorithm>

#include "common/DecodePropertiesText.h"

namespace {

// The longest piece of a physical line that is read as one line, not counting its LF.
const size_t kMaxLineUnits = 1024;

bool IsWhiteSpace(wchar_t character)
{
    if (character <= 0xFF)
        return (character >= 0x09 && character <= 0x0D) || character == 0x20 || character == 0xA0;
    WORD type = 0;
    return GetStringTypeW(CT_CTYPE1, &character, 1, &type) && (type & C1_SPACE) != 0;
}

}  // namespace

bool ParsePropertiesLine(std::wstring line, std::wstring& key, std::wstring& value)
{
    line.resize(std::min(line.find(L'\0'), line.size()));
    size_t end = line.size();
    while (end > 0 && IsWhiteSpace(line[end - 1]))
        --end;
    line.resize(end);
    line.resize(std::min(line.find(L';'), line.size()));
    const size_t separator = line.find(L'=');
    if (separator == std::wstring::npos)
        return false;
    key = line.substr(0, separator);
    value = line.substr(separator + 1);
    return true;
}

std::vector<PropertiesLine> SplitPropertiesLines(const std::wstring& text)
{
    std::vector<PropertiesLine> lines;
    // CR LF needs no translation to LF: the piece ends at the LF either way, and the CR before it is
    // trailing white space, so each line reads as if the pair were one LF.
    size_t number = 1;
    size_t position = 0;
    while (position < text.size()) {
        const size_t limit = std::min(text.size(), position + kMaxLineUnits);
        size_t end = position;
        while (end < limit && text[end] != L'\n')
            ++end;
        lines.push_back({number, text.substr(position, end - position)});
        position = end;
        // A full piece directly followed by its LF is the whole line: the LF starts no empty line.
        if (position < text.size() && text[position] == L'\n') {
            ++position;
            ++number;
        }
    }
    return lines;
}

bool ParsePropertiesBytes(const std::string& bytes, PropertyMap& map)
{
    std::wstring text;
    if (!DecodePropertiesText(bytes, text))
        return false;
    std::wstring key;
    std::wstring value;
    for (const PropertiesLine& line : SplitPropertiesLines(text)) {
        if (ParsePropertiesLine(line.Text, key, value))
            map.Set(key, value);
    }
    return true;
}
