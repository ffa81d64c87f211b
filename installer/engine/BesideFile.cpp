/*
 * Makes a new file next to its target, then swaps it in by a rename. The file is opened without
 * sharing, so its handle must be closed before PutInPlace can move it.
 */
#include "installer/engine/BesideFile.h"

#include <windows.h>

CKernelHandle CreateBesideFile(const std::wstring& file, std::wstring& beside)
{
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        beside = file + (attempt == 0 ? std::wstring() : L"." + std::to_wstring(GetTickCount64() + attempt)) + L".new";
        CKernelHandle handle(CreateFileW(beside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
        // Only a taken name leads to another try; any other error ends the search at once.
        if (handle.IsValid() || GetLastError() != ERROR_FILE_EXISTS)
            return handle;
    }
    return CKernelHandle();
}

bool PutInPlace(const std::wstring& beside, const std::wstring& file)
{
    if (MoveFileExW(beside.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(beside.c_str());
    return false;
}
