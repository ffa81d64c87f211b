#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/ParsePropertiesBytes.h"
#include "common/PropertyMap.h"

enum class TextEncoding { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

// A properties file as the programs' reader sees it, with the line each entry came from.
class CPropertiesSource {
public:
    // False when the file does not exist or cannot be opened at all.
    bool Open(const std::wstring& path);

    // False when the reader refuses the file (UTF-16 big-endian, or held open for writing).
    bool IsReadable() const { return m_readable; }
    TextEncoding Encoding() const { return m_encoding; }
    // The entries exactly as ReadPropertiesFile gives them.
    const PropertyMap& Map() const { return m_map; }
    const std::vector<PropertiesLine>& Lines() const { return m_lines; }
    // The lines of a UTF-8 file that hold bytes UTF-8 does not allow, each read with U+FFFD in
    // their place (a file saved in a Windows code page).
    const std::vector<PropertiesLine>& NotUtf8Lines() const { return m_notUtf8Lines; }

    // The line of the entry that set `key` last; 0 when no line sets it.
    size_t LineOf(const std::wstring& key) const;
    // The piece of text that set `key` last; empty when none.
    std::wstring TextOf(const std::wstring& key) const;

private:
    bool m_readable = false;
    TextEncoding m_encoding = TextEncoding::Utf8;
    PropertyMap m_map;
    std::vector<PropertiesLine> m_lines;
    std::vector<PropertiesLine> m_notUtf8Lines;
    std::map<std::wstring, size_t> m_lastLine;  // key -> index into m_lines
};
