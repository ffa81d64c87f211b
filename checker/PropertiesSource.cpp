/*
 * Reads a properties file twice: as raw bytes, to tell its encoding and number its lines, and
 * through ReadPropertiesFile, for the entries the programs would get. Open does this work and also
 * notes the last line of each key, from which LineOf and TextOf answer. An object serves one file,
 * since Open adds to that index without clearing it.
 */
#include "checker/PropertiesSource.h"

#include <windows.h>

#include "common/DecodePropertiesText.h"
#include "common/KernelHandle.h"
#include "common/ReadPropertiesFile.h"

namespace {

bool ReadBytes(const std::wstring& path, std::string& bytes)
{
    // Sharing writes lets a file that another program is writing still be opened, so that it
    // counts as unreadable and not as missing.
    CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return false;
    char buffer[64 * 1024];
    DWORD read = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return true;
}

TextEncoding EncodingOf(const std::string& bytes)
{
    // compare stops at the end of the string, so a file shorter than the mark just compares
    // unequal.
    if (bytes.compare(0, 2, "\xFE\xFF") == 0)
        return TextEncoding::Utf16BigEndian;
    if (bytes.compare(0, 2, "\xFF\xFE") == 0)
        return TextEncoding::Utf16LittleEndian;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return TextEncoding::Utf8WithMark;
    return TextEncoding::Utf8;
}

bool IsValidUtf8(const std::string& bytes, size_t start)
{
    // MultiByteToWideChar fails for a length of 0, which would make an empty file look invalid.
    if (start >= bytes.size())
        return true;
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data() + start,
                               static_cast<int>(bytes.size() - start), nullptr, 0) != 0;
}

}  // namespace

bool CPropertiesSource::Open(const std::wstring& path)
{
    std::string bytes;
    if (!ReadBytes(path, bytes))
        return false;
    m_encoding = EncodingOf(bytes);
    // A refusal by the reader does not fail Open: the encoding stays known and the list of lines
    // stays empty.
    m_readable = ReadPropertiesFile(path, m_map);
    std::wstring text;
    if (!m_readable || !DecodePropertiesText(bytes, text))
        return true;
    m_lines = SplitPropertiesLines(text);
    const bool utf8 = m_encoding == TextEncoding::Utf8 || m_encoding == TextEncoding::Utf8WithMark;
    // The whole file is tested first, so a valid file that really contains U+FFFD gets no line
    // listed. The 3 skips the mark's bytes.
    if (utf8 && !IsValidUtf8(bytes, m_encoding == TextEncoding::Utf8WithMark ? 3 : 0)) {
        for (const PropertiesLine& line : m_lines) {
            if (line.Text.find(L'\xFFFD') != std::wstring::npos)
                m_notUtf8Lines.push_back(line);
        }
    }
    std::wstring key;
    std::wstring value;
    for (size_t index = 0; index < m_lines.size(); ++index) {
        // A later line replaces an earlier one: a key set at indexes 2 and 6 ends with 6.
        if (ParsePropertiesLine(m_lines[index].Text, key, value))
            m_lastLine[key] = index;
    }
    return true;
}

size_t CPropertiesSource::LineOf(const std::wstring& key) const
{
    const auto found = m_lastLine.find(key);
    return found == m_lastLine.end() ? 0 : m_lines[found->second].Number;
}

std::wstring CPropertiesSource::TextOf(const std::wstring& key) const
{
    const auto found = m_lastLine.find(key);
    return found == m_lastLine.end() ? std::wstring() : m_lines[found->second].Text;
}
