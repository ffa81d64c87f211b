/*
 * Picks a decoder by the byte-order mark, skips the mark and builds UTF-16 text. Malformed UTF-8
 * never fails the call; it only leaves replacement characters. UTF-16 units are copied as they
 * come, without checking surrogate pairs.
 */
#include "common/DecodePropertiesText.h"

#include <cstdint>

namespace {

const wchar_t kReplacement = 0xFFFD;

// Values from 0x10000 up need a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00.
void AppendCodePoint(uint32_t codePoint, std::wstring& text)
{
    if (codePoint < 0x10000) {
        text += static_cast<wchar_t>(codePoint);
        return;
    }
    codePoint -= 0x10000;
    text += static_cast<wchar_t>(0xD800 + (codePoint >> 10));
    text += static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
}

// Each maximal ill-formed subsequence becomes one U+FFFD, as the Unicode standard recommends.
std::wstring DecodeUtf8(const std::string& bytes, size_t position)
{
    std::wstring text;
    // `position` must not exceed the size, or this unsigned subtraction wraps around.
    text.reserve(bytes.size() - position);
    while (position < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[position]);
        if (lead < 0x80) {
            text += static_cast<wchar_t>(lead);
            ++position;
            continue;
        }
        size_t length = 0;
        uint32_t codePoint = 0;
        // The first continuation byte is narrowed to rule out overlong forms, surrogates and values
        // above U+10FFFF; later ones are 80..BF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            text += kReplacement;
            ++position;
            continue;
        }
        size_t taken = 1;
        while (taken < length && position + taken < bytes.size()) {
            const unsigned char next = static_cast<unsigned char>(bytes[position + taken]);
            // The offending byte is not consumed, so it is read again as a lead: E2 82 41 gives
            // one U+FFFD and then "A".
            if (next < low || next > high)
                break;
            // Each continuation byte adds six bits: E2 82 AC grows from 2 to 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3F);
            low = 0x80;
            high = 0xBF;
            ++taken;
        }
        position += taken;
        if (taken < length)
            text += kReplacement;
        else
            AppendCodePoint(codePoint, text);
    }
    return text;
}

std::wstring DecodeUtf16Le(const std::string& bytes, size_t position)
{
    std::wstring text;
    text.reserve((bytes.size() - position) / 2 + 1);
    for (; position + 1 < bytes.size(); position += 2) {
        const unsigned char low = static_cast<unsigned char>(bytes[position]);
        const unsigned char high = static_cast<unsigned char>(bytes[position + 1]);
        text += static_cast<wchar_t>(low | (high << 8));
    }
    // An odd byte at the end is half a unit and becomes one U+FFFD.
    if (position < bytes.size())
        text += kReplacement;
    return text;
}

bool StartsWith(const std::string& bytes, const char* mark)
{
    // compare() shortens its range to what is there, so input shorter than the mark simply does
    // not match.
    return bytes.compare(0, std::char_traits<char>::length(mark), mark) == 0;
}

}  // namespace

bool DecodePropertiesText(const std::string& bytes, std::wstring& text)
{
    if (StartsWith(bytes, "\xFE\xFF"))
        return false;
    // A matched mark proves that the bytes it covers exist, which keeps the start position within
    // the size. Empty input matches none and gives empty text.
    if (StartsWith(bytes, "\xFF\xFE"))
        text = DecodeUtf16Le(bytes, 2);
    else
        text = DecodeUtf8(bytes, StartsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0);
    return true;
}
