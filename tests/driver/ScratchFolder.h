#pragma once

#include <string>

namespace leaftest {

// A new, empty folder of its own below the temporary folder, removed with everything in it
// (read-only files too) when the object is destroyed. Relative paths may use / or \.
class CScratchFolder {
public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    // Empty when the folder could not be created.
    const std::wstring& Path() const { return m_path; }
    std::wstring PathOf(const std::wstring& relativePath) const;

    // Each creates the missing parent folders first.
    bool Write(const std::wstring& relativePath, const std::string& bytes) const;
    bool WriteText(const std::wstring& relativePath, const std::wstring& text) const;  // as UTF-8, no BOM
    bool Copy(const std::wstring& sourcePath, const std::wstring& relativePath) const;
    bool MakeFolder(const std::wstring& relativePath) const;

private:
    std::wstring m_path;
};

}  // namespace leaftest
