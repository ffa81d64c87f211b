/*
 * Writes and deletes the registry entry under which Windows lists an installed program, and builds
 * the names of its key. Write and delete must be given the same hive choice and key name to meet
 * the same entry. Deleting first checks, if asked, that the entry is the expected one, then
 * removes the values this code writes, and the key itself only when it has no subkeys.
 */
#include "installer/engine/UninstallEntry.h"

#include <cstdint>
#include <cwchar>
#include <cwctype>

#include "common/UniqueHandle.h"

namespace {

// The closing backslash lets a key's name be appended directly.
const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Every value WriteUninstallEntry writes.
const wchar_t* const kValueNames[] = {L"DisplayName",     L"DisplayVersion", L"Publisher",
                                      L"InstallLocation", L"EstimatedSize",  L"DisplayIcon",
                                      L"NoModify",        L"NoRepair",       L"UninstallString",
                                      L"QuietUninstallString", L"InstallDate", L"URLInfoAbout",
                                      L"HelpLink"};

struct CRegistryKeyTraits : CNullHandleTraits<HKEY> {
    static void Close(HKEY key) { RegCloseKey(key); }
};
using CRegistryKey = CUniqueHandle<CRegistryKeyTraits>;

HKEY Hive(bool allUsers)
{
    return allUsers ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// The registry counts bytes and expects the closing zero to be included: "1.0" is stored as 4
// characters, 8 bytes.
bool SetText(HKEY key, const wchar_t* name, const std::wstring& value)
{
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool SetNumber(HKEY key, const wchar_t* name, DWORD value)
{
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
           ERROR_SUCCESS;
}

}  // namespace

// The name carries the folder, so installations of one product in different folders get separate
// entries. Folder D:\App gives a name ending in |D:/App, because a backslash would start a further
// key level.
std::wstring UninstallEntryKeyName(const std::wstring& company, const std::wstring& product,
                                   const std::wstring& model, const std::wstring& folder)
{
    const std::wstring names = L"Leafset|" + company + L"|" + product + L"|" + model + L"|";
    std::wstring name = names;
    uint32_t hash = 2166136261u;
    for (const wchar_t c : folder) {
        // The hash (32-bit FNV-1a, taken per character) uses lower case, so C:\App and c:\app give
        // the same number. The readable name keeps its case, which the registry ignores when it
        // looks up a key.
        const wchar_t folded = c == L'\\' ? L'/' : static_cast<wchar_t>(towlower(c));
        name += c == L'\\' ? L'/' : c;
        hash = (hash ^ folded) * 16777619u;
    }
    // A key's name holds at most 255 characters.
    if (name.size() > 255) {
        wchar_t number[16] = {};
        swprintf(number, 16, L"#%08X", hash);
        // The number replaces the folder's text: a # and eight hexadecimal digits, nine characters
        // in all, follow the names.
        name = names + number;
    }
    return name;
}

// This form has no folder in it, so all installations of one model share a single name.
std::wstring EarlierUninstallEntryKeyName(const std::wstring& company, const std::wstring& product,
                                          const std::wstring& model)
{
    std::wstring name = L"Leafset " + company + L" " + product + L" " + model;
    // A backslash would have made further key levels.
    for (wchar_t& c : name) {
        if (c == L'\\')
            c = L'_';
    }
    return name;
}

std::wstring UninstallEntryKeyPath(bool allUsers, const std::wstring& name)
{
    return std::wstring(allUsers ? L"HKEY_LOCAL_MACHINE\\" : L"HKEY_CURRENT_USER\\") + kUninstallKey + name;
}

bool WriteUninstallEntry(bool allUsers, const std::wstring& name, const UninstallEntryValues& values)
{
    CRegistryKey key;
    // Opens the key if it exists and creates it otherwise, so writing again updates the entry in
    // place.
    if (RegCreateKeyExW(Hive(allUsers), (kUninstallKey + name).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.Receive(), nullptr) != ERROR_SUCCESS)
        return false;
    // The chain stops at the first value that fails, and those written before it stay. The two
    // links are optional: when empty, they are passed over and do not count as failures.
    return SetText(key.Get(), L"DisplayName", values.DisplayName) &&
           SetText(key.Get(), L"DisplayVersion", values.DisplayVersion) &&
           SetText(key.Get(), L"Publisher", values.Publisher) &&
           SetText(key.Get(), L"InstallLocation", values.InstallLocation) &&
           SetNumber(key.Get(), L"EstimatedSize", values.EstimatedSizeKilobytes) &&
           SetText(key.Get(), L"DisplayIcon", values.DisplayIcon) && SetNumber(key.Get(), L"NoModify", 1) &&
           SetNumber(key.Get(), L"NoRepair", 1) && SetText(key.Get(), L"UninstallString", values.UninstallString) &&
           SetText(key.Get(), L"QuietUninstallString", values.QuietUninstallString) &&
           SetText(key.Get(), L"InstallDate", values.InstallDate) &&
           (values.AboutLink.empty() || SetText(key.Get(), L"URLInfoAbout", values.AboutLink)) &&
           (values.HelpLink.empty() || SetText(key.Get(), L"HelpLink", values.HelpLink));
}

bool DeleteUninstallEntry(bool allUsers, const std::wstring& name, const std::wstring& requiredUninstallString,
                          EntryRemoval& removal)
{
    // Set before anything can return, so a true result with Absent means that there was no entry
    // or that it was not the expected one.
    removal = EntryRemoval::Absent;
    const std::wstring path = kUninstallKey + name;
    CRegistryKey key;
    const LSTATUS opened =
        RegOpenKeyExW(Hive(allUsers), path.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, key.Receive());
    if (opened == ERROR_FILE_NOT_FOUND)
        return true;
    if (opened != ERROR_SUCCESS)
        return false;
    if (!requiredUninstallString.empty()) {
        wchar_t value[2048] = {};
        DWORD size = sizeof value;
        // The comparison is exact, including case. A value that is missing, not a text or too long
        // for the buffer fails the call, and the entry is left untouched.
        if (RegGetValueW(key.Get(), nullptr, L"UninstallString", RRF_RT_REG_SZ, nullptr, value, &size) !=
                ERROR_SUCCESS ||
            requiredUninstallString != value)
            return true;
    }
    for (const wchar_t* value : kValueNames) {
        const LSTATUS status = RegDeleteValueW(key.Get(), value);
        // A value that is not there is no error: the links are optional, and an earlier attempt
        // may have stopped halfway.
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            return false;
    }
    DWORD subkeys = 0;
    if (RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    // RegDeleteKeyW does not delete a key that has subkeys, so the key stays and the caller learns
    // that only the values went.
    if (subkeys > 0) {
        removal = EntryRemoval::ValuesDeleted;
        return true;
    }
    // The handle is closed first, because a deleted key is not really gone until its last handle
    // is closed.
    key.Reset();
    const LSTATUS status = RegDeleteKeyW(Hive(allUsers), path.c_str());
    // If the key vanished in the meantime, the aim is reached and it counts as deleted.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        return false;
    removal = EntryRemoval::Deleted;
    return true;
}
