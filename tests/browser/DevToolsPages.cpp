/*
 * Turns the JSON text of a /json/list answer into BrowserPage records. ParseDevToolsPages walks
 * the array and ReadPage one object of it, both through the same CJsonReader, whose position only
 * moves forward, so the calls must follow the order of the text. The first thing that does not fit
 * ends the whole reading with false. Strings are gathered as UTF-8 bytes, and a title is widened
 * once it is complete.
 */
#include "tests/browser/DevToolsPages.h"

#include "tests/driver/FileSystem.h"

namespace {

// The lead byte tells the length, and each byte after it carries six bits. U+2013 takes the third
// branch: 0xE0 | 2, 0x80 | 0 and 0x80 | 0x13 give E2 80 93. Shifts bind tighter than & and |, so
// the masks apply to the shifted value.
void AppendUtf8(unsigned codePoint, std::string& out)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

int HexDigit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// Reads JSON text from its start on; each call moves past what it read and is false on text
// that is not what it reads.
class CJsonReader {
public:
    explicit CJsonReader(const std::string& text) : m_text(text) {}

    bool AtEnd()
    {
        SkipBlanks();
        return m_at == m_text.size();
    }

    // On a mismatch only blanks are passed, so a caller can try something else next, as ReadPage
    // does when it looks for '}' before a first key.
    bool Take(char c)
    {
        SkipBlanks();
        if (m_at >= m_text.size() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }

    bool ReadString(std::string& value)
    {
        value.clear();
        if (!Take('"'))
            return false;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return true;
            if (c != '\\') {
                value += c;
                continue;
            }
            if (m_at >= m_text.size())
                return false;
            const char escaped = m_text[m_at++];
            switch (escaped) {
            case 'b': value += '\b'; break;
            case 'f': value += '\f'; break;
            case 'n': value += '\n'; break;
            case 'r': value += '\r'; break;
            case 't': value += '\t'; break;
            case 'u': {
                unsigned unit = 0;
                if (!ReadHex(unit))
                    return false;
                // A character beyond the first plane comes as two escaped halves.
                if (unit >= 0xD800 && unit < 0xDC00) {
                    // ReadHex leaves m_at at the end of the text at most, where compare reports a
                    // difference instead of throwing.
                    if (m_text.compare(m_at, 2, "\\u") != 0)
                        return false;
                    m_at += 2;
                    unsigned low = 0;
                    if (!ReadHex(low) || low < 0xDC00 || low > 0xDFFF)
                        return false;
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(unit, value);
                break;
            }
            // An escaped quote, backslash or slash stands for itself.
            default: value += escaped; break;
            }
        }
        return false;
    }

    // A number, true, false or null: the text up to the next separator.
    bool SkipLiteral()
    {
        SkipBlanks();
        const size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] != ',' && m_text[m_at] != '}' && m_text[m_at] != ']')
            ++m_at;
        // A value that is missing, as in {"x":,}, is refused; what the literal says is not
        // checked.
        return m_at > start;
    }

    bool AtString()
    {
        SkipBlanks();
        return m_at < m_text.size() && m_text[m_at] == '"';
    }

private:
    void SkipBlanks()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\r' ||
                                        m_text[m_at] == '\t'))
            ++m_at;
    }

    bool ReadHex(unsigned& value)
    {
        // m_at never passes the size, so this unsigned difference cannot wrap.
        if (m_text.size() - m_at < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(m_text[m_at++]);
            if (digit < 0)
                return false;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return true;
    }

    // Held by reference, so the text must outlive the reader.
    const std::string& m_text;
    size_t m_at = 0;
};

bool ReadPage(CJsonReader& reader, leaftest::BrowserPage& page)
{
    if (!reader.Take('{'))
        return false;
    if (reader.Take('}'))
        return true;
    do {
        std::string key;
        std::string value;
        if (!reader.ReadString(key) || !reader.Take(':'))
            return false;
        if (!reader.AtString()) {
            if (!reader.SkipLiteral())
                return false;
            // In a do-while loop this goes on to the condition, so the comma after the literal is
            // still taken.
            continue;
        }
        if (!reader.ReadString(value))
            return false;
        if (key == "type")
            page.type = value;
        else if (key == "url")
            page.url = value;
        else if (key == "title")
            page.title = leaftest::FromUtf8(value);
    } while (reader.Take(','));
    return reader.Take('}');
}

}  // namespace

namespace leaftest {

bool ParseDevToolsPages(const std::string& json, std::vector<BrowserPage>& pages)
{
    pages.clear();
    CJsonReader reader(json);
    if (!reader.Take('['))
        return false;
    if (!reader.Take(']')) {
        do {
            BrowserPage page;
            if (!ReadPage(reader, page))
                return false;
            // Pages added before a later failure stay in the list, so its content counts only when
            // the result is true.
            pages.push_back(page);
        } while (reader.Take(','));
        if (!reader.Take(']'))
            return false;
    }
    // Anything but blanks after the closing bracket makes the answer invalid.
    return reader.AtEnd();
}

}  // namespace leaftest
