#include "installer/engine/UninstallEntry.h"

#include "common/UniqueHandle.h"

namespace {

const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

struct CRegistryKeyTraits : CNullHandleTraits<HKEY> {
    static void Close(HKEY key) { RegCloseKey(key); }
};
using CRegistryKey = CUniqueHandle<CRegistryKeyTraits>;

HKEY Hive(bool allUsers)
{
    return allUsers ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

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

std::wstring UninstallEntryKeyName(const std::wstring& company, const std::wstring& product,
                                   const std::wstring& model)
{
    std::wstring name = L"Leafset " + company + L" " + product + L" " + model;
    // A backslash would make further key levels.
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
    if (RegCreateKeyExW(Hive(allUsers), (kUninstallKey + name).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.Receive(), nullptr) != ERROR_SUCCESS)
        return false;
    return SetText(key.Get(), L"DisplayName", values.DisplayName) &&
           SetText(key.Get(), L"DisplayVersion", values.DisplayVersion) &&
           SetText(key.Get(), L"Publisher", values.Publisher) &&
           SetText(key.Get(), L"InstallLocation", values.InstallLocation) &&
           SetNumber(key.Get(), L"EstimatedSize", values.EstimatedSizeKilobytes) &&
           SetText(key.Get(), L"DisplayIcon", values.DisplayIcon) && SetNumber(key.Get(), L"NoModify", 1) &&
           SetNumber(key.Get(), L"NoRepair", 1) && SetText(key.Get(), L"UninstallString", values.UninstallString) &&
           SetText(key.Get(), L"QuietUninstallString", values.QuietUninstallString);
}

bool DeleteUninstallEntry(bool allUsers, const std::wstring& name, bool& existed)
{
    const LSTATUS status = RegDeleteKeyW(Hive(allUsers), (kUninstallKey + name).c_str());
    existed = status != ERROR_FILE_NOT_FOUND;
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}
