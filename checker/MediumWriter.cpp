/*
 * Creates folders and files below one target folder and compares the real place of each with the
 * path that was asked for. A write first passes Accepts, then PrepareFolder for its parent, and
 * only then creates a file that must not exist yet. The first folder prepared also settles
 * m_realTarget, against which the later places are compared. Every failure goes through Fail into
 * the caller's string, and once that holds text Accepts turns further calls away.
 */
#include "checker/MediumWriter.h"

#include <windows.h>

#include "common/ForEachFolderEntry.h"
#include "common/KernelHandle.h"
#include "common/PathHelpers.h"
#include "common/Utf8Text.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/FinalPath.h"

namespace {

// True when a folder that is no link or junction is at `path`. Asked of the path, because Wine
// reports a link's target when it is opened.
bool IsPlainFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// `folder` must not be empty. A root such as "D:\" already ends in a backslash and gets no second
// one: "D:\" and "Manual" give "D:\Manual".
std::wstring Joined(const std::wstring& folder, const std::wstring& relative)
{
    if (relative.empty())
        return folder;
    return (folder.back() == L'\\' ? folder : folder + L"\\") + relative;
}

// "Manual\German" gives "Manual", and "Manual" gives empty text, which stands for the target
// itself. PrepareFolder relies on this to end its climb.
std::wstring ParentOf(const std::wstring& relative)
{
    const size_t slash = relative.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : relative.substr(0, slash);
}

// Creates `folder` and its missing parents.
bool MakeFolders(const std::wstring& folder)
{
    // Climbs until a folder exists, then creates the missing ones on the way back: for
    // D:\Out\Medium on an empty drive, D:\Out comes before Medium. A path that is its own parent,
    // or has none, ends the climb with a failure.
    if (IsDirectory(folder))
        return true;
    const std::wstring parent = ParentPath(folder);
    if (parent.empty() || parent == folder || !MakeFolders(parent))
        return false;
    // Creating fails when the folder has appeared in the meantime; that is as good as having made
    // it.
    return CreateDirectoryW(folder.c_str(), nullptr) || IsDirectory(folder);
}

}  // namespace

bool CMediumWriter::WriteBytes(const std::wstring& relative, const std::string& bytes)
{
    if (!Accepts(relative) || !PrepareFolder(ParentOf(relative)))
        return false;
    const std::wstring path = PathOf(relative);
    // CREATE_NEW refuses a file that is already there, so nothing is overwritten. DELETE access is
    // asked for because the file may have to be removed through this same handle.
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return Fail(L"cannot write " + path);
    // Asked of the open handle, so it is the place of the very file just created that is compared,
    // before any byte is written.
    if (!LiesBelowTarget(FinalPathOf(file.Get()), relative)) {
        // The file is this call's own, just made: it goes again, empty.
        FILE_DISPOSITION_INFO disposition = {TRUE};
        SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition, sizeof disposition);
        return Fail(path + L" lies elsewhere than its path says: a medium is written only below " + m_target);
    }
    DWORD written = 0;
    // A write that stores fewer bytes than asked, as on a full disk, is a failure too.
    if (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        return Fail(L"cannot write " + path);
    return true;
}

bool CMediumWriter::WriteText(const std::wstring& relative, const std::wstring& text)
{
    return WriteBytes(relative, Utf8Text(text));
}

bool CMediumWriter::Copy(const std::wstring& source, const std::wstring& relative)
{
    if (!Accepts(relative) || !PrepareFolder(ParentOf(relative)))
        return false;
    // Into a checked folder, and never over anything already there, such as a link.
    const std::wstring path = PathOf(relative);
    if (!CopyFileW(source.c_str(), path.c_str(), TRUE))
        return Fail(L"cannot copy " + source + L" to " + path);
    return true;
}

bool CMediumWriter::CopyProgram(const std::wstring& source, const std::wstring& relative, const ProgramBrand& brand)
{
    // Branded under another name: Wine maps its own start.exe in place of any file of that name that
    // is loaded as a module, even to read its resources.
    const std::wstring unbranded = relative + L".new";
    std::wstring problem;
    if (!Copy(source, unbranded))
        return false;
    if (!BrandProgram(PathOf(unbranded), brand, problem))
        return Fail(problem);
    // Without flags the move does not replace an existing file, which keeps to the rule that Copy
    // and WriteBytes follow.
    if (!MoveFileExW(PathOf(unbranded).c_str(), PathOf(relative).c_str(), 0))
        return Fail(L"cannot move " + PathOf(unbranded) + L" to " + PathOf(relative));
    return true;
}

bool CMediumWriter::CopyTree(const std::wstring& source, const std::wstring& relative, uint64_t& size)
{
    if (!Accepts(relative))
        return false;
    // Set by the callback and read after the loop, to tell a failed copy from a folder that could
    // not be listed. Folders are made only when a file is copied into them, so an empty source
    // folder leaves no trace on the medium.
    bool copied = true;
    const bool listed = ForEachFolderEntry(source, [&](const WIN32_FIND_DATAW& found) {
        const std::wstring name = found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            copied = CopyTree(CombinePath(source, name), relative + L"\\" + name, size);
        } else {
            // Widened before the shift, since shifting a 32-bit value by 32 is undefined. High
            // part 1 and low part 5 give 4294967301. The size is added before the copy, so the sum
            // is meaningful only when the whole tree succeeded.
            size += (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
            copied = Copy(CombinePath(source, name), relative + L"\\" + name);
        }
        return copied;
    });
    // A failed copy has said why; a folder that could not be listed has not.
    return copied && (listed || Fail(L"cannot list " + source));
}

// Returns false in every case, so that callers can report and leave in one statement. The string
// is the caller's own: if it holds text when the writer is made, the writer counts as failed from
// the start.
bool CMediumWriter::Fail(const std::wstring& problem)
{
    if (m_problem.empty())
        m_problem = problem;
    return false;
}

std::wstring CMediumWriter::PathOf(const std::wstring& relative) const
{
    return Joined(m_target, relative);
}

bool CMediumWriter::Accepts(const std::wstring& relative)
{
    if (Failed())
        return false;
    if (!IsPlainRelativePath(relative))
        return Fail(L"'" + relative + L"' is not a plain path below " + m_target);
    // MAX_PATH, 260, includes the terminating zero, so the longest full path accepted has 259
    // characters.
    if (PathOf(relative).size() >= MAX_PATH)
        return Fail(L"a path is too long below " + m_target + L": " + relative);
    return true;
}

bool CMediumWriter::PrepareFolder(const std::wstring& relative)
{
    // Each folder is checked against the target's real place, found first.
    if (!relative.empty() && m_realTarget.empty() && !PrepareFolder(std::wstring()))
        return false;
    const std::wstring path = PathOf(relative);
    if (!IsDirectory(path)) {
        // The parent is prepared, and so checked, before anything is created in it; otherwise a
        // folder could be made through a link.
        const bool made = relative.empty() ? MakeFolders(path)
                                           : PrepareFolder(ParentOf(relative)) &&
                                                 (CreateDirectoryW(path.c_str(), nullptr) || IsDirectory(path));
        if (Failed())
            return false;
        if (!made)
            return Fail(L"cannot create " + path);
    }
    // A link or junction gets no real place, and an empty one never matches below. For a folder
    // that already existed its parents are not visited, but a link among them shows up in the
    // final path.
    const std::wstring real = IsPlainFolder(path) ? FinalPathOf(path) : std::wstring();
    // The target is its own measure: its real place is taken as it is, and the comparison below
    // then fails only if it is empty.
    if (relative.empty() && m_realTarget.empty())
        m_realTarget = real;
    if (!LiesBelowTarget(real, relative))
        return Fail(path + L" is a link or junction, or lies elsewhere than its path says: a medium is written "
                           L"only into plain folders below " + m_target);
    return true;
}

bool CMediumWriter::LiesBelowTarget(const std::wstring& real, const std::wstring& relative) const
{
    // If the target D:\Link\Out really lies at E:\Data\Out, then "Manual" must lie at
    // E:\Data\Out\Manual; any other place is refused.
    return !m_realTarget.empty() && IsSamePath(real, Joined(m_realTarget, relative));
}
