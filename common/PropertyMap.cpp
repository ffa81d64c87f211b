/*
 * Keeps the entries in a hash map; Get reads an absent key as empty text, so only Find tells it
 * from an empty value.
 */
#include "common/PropertyMap.h"

void PropertyMap::Set(const std::wstring& key, const std::wstring& value)
{
    m_entries[key] = value;
}

std::wstring PropertyMap::Get(const std::wstring& key) const
{
    auto found = m_entries.find(key);
    return found == m_entries.end() ? std::wstring() : found->second;
}

bool PropertyMap::Find(const std::wstring& key, std::wstring& value) const
{
    auto found = m_entries.find(key);
    if (found == m_entries.end())
        return false;
    value = found->second;
    return true;
}
