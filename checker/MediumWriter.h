#pragma once

#include <cstdint>
#include <string>

#include "checker/ProgramBrand.h"

// Writes the files of a new medium below its target folder and nowhere else. Every path it is given
// is plain names below the target (IsPlainRelativePath), and every folder it creates or writes into,
// the target among them, is checked first to be no link or junction and to lie where its path says
// (the target's real place followed by the same names), as the installer checks a manual folder;
// a file it creates must lie there too. The first failure is kept in `problem`, and every later call
// does nothing.
class CMediumWriter {
public:
    // `target` is a canonical path (CanonicalPath.h); it and its missing parents are created as needed.
    CMediumWriter(const std::wstring& target, std::wstring& problem) : m_target(target), m_problem(problem) {}

    bool Failed() const { return !m_problem.empty(); }

    bool WriteBytes(const std::wstring& relative, const std::string& bytes);
    bool WriteText(const std::wstring& relative, const std::wstring& text);
    bool Copy(const std::wstring& source, const std::wstring& relative);
    // Copies the program `source` and writes `brand` into its version resource (BrandProgram).
    bool CopyProgram(const std::wstring& source, const std::wstring& relative, const ProgramBrand& brand);
    // Copies the tree below `source` to `relative`; adds the bytes of its files to `size`.
    bool CopyTree(const std::wstring& source, const std::wstring& relative, uint64_t& size);

    bool Fail(const std::wstring& problem);

private:
    std::wstring PathOf(const std::wstring& relative) const;
    // False, failing, when the writer has failed or `relative` is no plain path below the target.
    bool Accepts(const std::wstring& relative);
    // Makes the folder `relative` below the target (empty: the target) with its missing parents,
    // and checks that it is a plain folder where its path says.
    bool PrepareFolder(const std::wstring& relative);
    // True when `real`, a final path, is the target's real place followed by `relative`.
    bool LiesBelowTarget(const std::wstring& real, const std::wstring& relative) const;

    const std::wstring m_target;
    std::wstring m_realTarget;  // where the target really is, once made
    std::wstring& m_problem;
};
