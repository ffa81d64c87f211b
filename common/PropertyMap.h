#pragma once

#include <string>
#include <unordered_map>

// Text keys to text values, as read from a properties file. Keys match exactly (case-sensitive,
// nothing trimmed or folded); assigning a key again replaces its value.
class PropertyMap {
public:
    void Set(const std::wstring& key, const std::wstring& value);

    // The value, or empty text when the key is absent.
    std::wstring Get(const std::wstring& key) const;

    // Whether the key is present; its value goes to `value` when it is.
    bool Find(const std::wstring& key, std::wstring& value) const;

    size_t Size() const { return m_entries.size(); }

    // Every entry, in no particular order (for tools that list what a file holds).
    const std::unordered_map<std::wstring, std::wstring>& Entries() const { return m_entries; }

private:
    std::unordered_map<std::wstring, std::wstring> m_entries;
};
