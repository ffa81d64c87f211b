#pragma once

#include <string>

// A new, empty folder below the temporary folder, removed with everything in it when the object goes.
class CScratchFolder {
public:
    CScratchFolder();
    ~CScratchFolder();

    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    const std::wstring& Path() const { return m_path; }

    // The full path of `relativePath` below the folder.
    std::wstring PathOf(const std::wstring& relativePath) const;

    // Writes `bytes` to `relativePath`, creating its folders; returns the file's full path, or empty
    // text when it could not be written.
    std::wstring WriteFile(const std::wstring& relativePath, const std::string& bytes) const;

private:
    std::wstring m_path;
};
