#pragma once

#include <string>

// A fresh folder beside a new medium's target (same parent, a name no file had), into which the
// medium is written whole before it takes the target's name, so that a failed assembly leaves the
// target as it was. Removed with everything below it unless moved onto the target.
class CStagingFolder {
public:
    CStagingFolder() = default;
    CStagingFolder(const CStagingFolder&) = delete;
    CStagingFolder& operator=(const CStagingFolder&) = delete;
    ~CStagingFolder();

    // Makes the folder beside `target`, a canonical path that is absent or an empty plain folder,
    // creating the target's missing parents. False with `problem` set when it cannot.
    bool Create(const std::wstring& target, std::wstring& problem);
    const std::wstring& Path() const { return m_path; }
    // Gives the folder the target's name, in place of the empty target folder if there is one.
    bool MoveOntoTarget(std::wstring& problem);

private:
    std::wstring m_target;
    std::wstring m_path;
};
