#pragma once

#include <windows.h>

#include <string>

// Real files for the engine tests, all below a scratch folder of the test's own.

// A new, empty folder below the temporary folder, unique to this process; removed with everything
// in it (links removed, never followed) when the object goes.
class CScratchFolder {
public:
    CScratchFolder();
    ~CScratchFolder();

    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

// Creates the folder and every missing parent.
bool MakeFolders(const std::wstring& path);
// Writes `text` as UTF-8 (no byte-order mark), creating the file's folder.
bool WriteTextFile(const std::wstring& path, const std::wstring& text);
// The file's UTF-8 content, or empty text.
std::wstring ReadTextFile(const std::wstring& path);
bool Exists(const std::wstring& path);
DWORD Attributes(const std::wstring& path);

// Removes the folder and everything in it; a folder link is removed, not followed.
void RemoveTree(const std::wstring& path);

// Makes `link` a symbolic link to the folder `target`: the platform's own call, or under Wine a
// Unix link, which Wine lists as a folder with FILE_ATTRIBUTE_REPARSE_POINT. False, with the reason
// in `why`, when neither works here.
bool MakeFolderLink(const std::wstring& link, const std::wstring& target, std::string& why);
