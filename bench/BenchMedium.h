#pragma once

#include <cstdint>
#include <string>

#include "bench/ManualTree.h"

// A distribution medium for the benchmark: a copy of the built Leafset.exe beside its settings, an
// empty messages file and a generated manual. Its installation goes where the real program puts
// it, into this Wine prefix's folders, under names of its own.
class CBenchMedium {
public:
    // `folder` holds the medium; `name` tells the media apart (settings, record, shortcuts).
    CBenchMedium(const std::wstring& folder, const std::wstring& name);

    // Writes the program and the settings, and the manual unless one of this shape is there.
    bool Prepare(const std::wstring& leafsetProgram, const TreeShape& shape);
    const TreeContent& Content() const { return m_content; }
    const std::wstring& Name() const { return m_name; }

    std::wstring Program() const;
    std::wstring Source() const;
    std::wstring ManualFolder() const;

    // Removes everything an installation of this medium made, by native means, quickly.
    bool RemoveInstallation() const;
    // The state before a timed installation: nothing installed, the folder above the manual there.
    bool ReadyToInstall() const;
    // The state before a timed removal: the manual copied and recorded, as an installation leaves
    // it.
    bool ReadyToRemove() const;
    // True when the manual folder holds as many files and folders as the medium's manual.
    bool IsInstalledWhole() const;

private:
    std::wstring ManualParent() const;
    std::wstring RecordFolder() const;

    std::wstring m_folder;
    std::wstring m_name;
    TreeContent m_content;
};

// Files and folders below `folder`, counted by the platform's listing.
TreeContent CountTree(const std::wstring& folder);
