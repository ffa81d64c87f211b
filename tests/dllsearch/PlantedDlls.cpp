/*
 * Plants copies of a marker DLL in a folder and later tells which of them were loaded.
 * PlantedNames builds the list, PlantMarkers makes the copies, and once the program has run,
 * LoadedMarkers finds the files that loaded copies left beside themselves. The folder's contents
 * are the only link between these steps, so marker files from an earlier run would be reported
 * again.
 */
#include "tests/dllsearch/PlantedDlls.h"

#include <windows.h>

#include <cwctype>
#include <set>

#include "common/ForEachFolderEntry.h"

namespace {

// Must equal the suffix that MarkerDll.cpp appends, or no load would be noticed.
const wchar_t kMarkerSuffix[] = L".loaded";

// The DLLs that planted copies have made other programs load.
const wchar_t* const kAttackedNames[] = {
    L"apphelp.dll", L"cryptbase.dll", L"dbghelp.dll", L"dwmapi.dll", L"msimg32.dll",
    L"profapi.dll", L"propsys.dll", L"secur32.dll", L"shcore.dll", L"sspicli.dll",
    L"textshaping.dll", L"userenv.dll", L"uxtheme.dll", L"version.dll", L"winmm.dll",
};

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// The names of the files in `folder` that match `pattern`.
std::vector<std::wstring> FileNames(const std::wstring& folder, const std::wstring& pattern)
{
    std::vector<std::wstring> names;
    ForEachFolderEntry(folder, pattern, [&](const WIN32_FIND_DATAW& found) {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
        return true;
    });
    return names;
}

}  // namespace

std::vector<std::wstring> PlantedNames()
{
    // The set drops names that are both in the fixed list and in the system folder. It compares
    // exactly, hence the lower case.
    std::set<std::wstring> names;
    for (const wchar_t* name : kAttackedNames)
        names.insert(name);
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    // The call returns 0 on failure and the needed size when the buffer is too small; the fixed
    // names are then the whole result.
    if (length > 0 && length < MAX_PATH) {
        for (const wchar_t* pattern : {L"*.dll", L"*.drv"}) {
            for (const std::wstring& name : FileNames(system, pattern))
                names.insert(Lower(name));
        }
    }
    return std::vector<std::wstring>(names.begin(), names.end());
}

bool PlantMarkers(const std::wstring& marker, const std::wstring& folder, const std::vector<std::wstring>& names)
{
    for (const std::wstring& name : names) {
        // FALSE lets a copy replace an existing file. After a failure the earlier copies stay in
        // the folder.
        if (!CopyFileW(marker.c_str(), (folder + L"\\" + name).c_str(), FALSE))
            return false;
    }
    return true;
}

std::vector<std::wstring> LoadedMarkers(const std::wstring& folder)
{
    std::vector<std::wstring> loaded;
    // "version.dll.loaded" has 18 characters; without the 7 of the suffix, "version.dll" is left.
    for (const std::wstring& file : FileNames(folder, std::wstring(L"*") + kMarkerSuffix))
        loaded.push_back(file.substr(0, file.size() - wcslen(kMarkerSuffix)));
    return loaded;
}
