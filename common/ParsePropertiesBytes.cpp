#include "common/PropertiesFile.h"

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

void ParseLine(std::wstring line, PropertyMap& map)
{
    line.resize(std::min(line.find(L'\0'), line.size()));
    size_t end = line.size();
    while (end > 0 && IsWhiteSpace(line[end - 1]))
        --end;
    line.resize(end);
    line.resize(std::min(line.find(L';'), line.size()));
    const size_t separator = line.find(L'=');
    if (separator == std::wstring::npos)
        return;
    map.Set(line.substr(0, separator), line.substr(separator + 1));
}

}  // namespace

bool ParsePropertiesBytes(const std::string& bytes, PropertyMap& map)
{
    std::wstring text;
    if (!DecodePropertiesText(bytes, text))
        return false;
    // CR LF needs no translation to LF: the piece ends at the LF either way, and the CR before it is
    // trailing white space, so each line reads as if the pair were one LF.
    size_t position = 0;
    while (position < text.size()) {
        const size_t limit = std::min(text.size(), position + kMaxLineUnits);
        size_t end = position;
        while (end < limit && text[end] != L'\n')
            ++end;
        ParseLine(text.substr(position, end - position), map);
        position = end;
        // A full piece directly followed by its LF is the whole line: the LF starts no empty line.
        if (position < text.size() && text[position] == L'\n')
            ++position;
    }
    return true;
}
