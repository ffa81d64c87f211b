/*
 * Turns the list of installed files into a text file and back. Reading loads the whole file,
 * checks its mark and hands it line by line to a parser that accepts only the known words with
 * paths that pass the rule for their kind; one bad line makes the whole list invalid. Writing
 * walks the list in the order the parser needs, each manual folder before its entries, and goes
 * through a second file that replaces the old one only when complete.
 */
#include "installer/engine/InstalledList.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

#include "common/KernelHandle.h"
#include "common/ReadWholeFile.h"
#include "common/SameTextIgnoringCase.h"
#include "installer/engine/BesideFile.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/InstallerPathRules.h"

namespace {

// Written from memory as it stands, this gives the bytes FF FE on little-endian Windows, the
// UTF-16 LE mark.
const wchar_t kByteOrderMark = 0xFEFF;

// A manual of several thousand files fits many times over.
const LONGLONG kLargestList = 64LL * 1024 * 1024;

// Code units written at a time; a line longer than that is written on its own.
const size_t kPieceLength = 32 * 1024;

const wchar_t kManualFolderWord[] = L"ManualFolder";
const wchar_t kUninstallCopyWord[] = L"UninstallCopy";

struct KindWord {
    InstalledKind Kind;
    const wchar_t* Word;
};
// Used in both directions, by AddLine and WordOf. A kind without a row here would be written with
// an empty word, and the next read would refuse the file.
const KindWord kKindWords[] = {
    {InstalledKind::Folder, L"Folder"},
    {InstalledKind::File, L"File"},
    {InstalledKind::DesktopShortcut, L"DesktopShortcut"},
    {InstalledKind::StartMenuShortcut, L"StartMenuShortcut"},
};

bool IsShortcut(InstalledKind kind)
{
    return kind == InstalledKind::DesktopShortcut || kind == InstalledKind::StartMenuShortcut;
}

bool IsWord(const wchar_t* text, size_t length, const wchar_t* word)
{
    // `text` points into a longer line and has no null after the word, so the lengths are compared
    // first. Case counts: "file" is not "File".
    return wcslen(word) == length && wmemcmp(text, word, length) == 0;
}

// Adds the line of `length` code units at `line` to `list`; false when it is not one this installer
// writes. A large manual's list has a line per file: only the path is copied out.
bool AddLine(const wchar_t* line, size_t length, InstalledList& list)
{
    const wchar_t* const tab = wmemchr(line, L'\t', length);
    if (tab == nullptr)
        return false;
    const size_t wordLength = static_cast<size_t>(tab - line);
    // For "File", a tab and "a.htm" the length is 10 and wordLength 4, which leaves 10 - 4 - 1 = 5
    // units of path. A second tab would stay part of the path and be judged by the path rules.
    std::wstring path(tab + 1, length - wordLength - 1);
    if (IsWord(line, wordLength, kManualFolderWord)) {
        // The folder is checked on reading because the file can have been edited since it was
        // written, and a removal deletes below it.
        if (path.empty() || !InstallDirectoryProblem(path).empty())
            return false;
        list.Manuals.push_back({std::move(path), {}});
        return true;
    }
    if (IsWord(line, wordLength, kUninstallCopyWord)) {
        if (!IsPlainName(path))
            return false;
        list.UninstallCopy.push_back(std::move(path));
        return true;
    }
    for (const KindWord& known : kKindWords) {
        if (!IsWord(line, wordLength, known.Word))
            continue;
        if (IsShortcut(known.Kind)) {
            if (!ShortcutNameProblem(path).empty())
                return false;
            list.Shortcuts.push_back({known.Kind, std::move(path)});
            return true;
        }
        // A folder or file belongs to the last ManualFolder line above it. Without one there is no
        // manual to add it to, and back() on the empty vector would be undefined.
        if (list.Manuals.empty() || !IsPlainRelativePath(path))
            return false;
        list.Manuals.back().Entries.push_back({known.Kind, std::move(path)});
        return true;
    }
    return false;
}

void AppendLine(std::wstring& text, const wchar_t* word, const std::wstring& path)
{
    text += word;
    text += L'\t';
    text += path;
    text += L"\r\n";
}

const wchar_t* WordOf(InstalledKind kind)
{
    for (const KindWord& known : kKindWords) {
        if (known.Kind == kind)
            return known.Word;
    }
    return L"";
}

// Calls `visit` with the word and the path of each line of the list's file, in order.
template <typename Visit>
void VisitLines(const InstalledList& list, const Visit& visit)
{
    // The entries must directly follow their own folder's line, since the file ties them together
    // by order alone.
    for (const InstalledManual& manual : list.Manuals) {
        visit(kManualFolderWord, manual.InstallDirectory);
        for (const InstalledEntry& entry : manual.Entries)
            visit(WordOf(entry.Kind), entry.Path);
    }
    for (const InstalledEntry& shortcut : list.Shortcuts)
        visit(WordOf(shortcut.Kind), shortcut.Path);
    for (const std::wstring& name : list.UninstallCopy)
        visit(kUninstallCopyWord, name);
}

// Writes the byte-order mark and the lines through a buffer of fixed size: a large manual's list
// never stands whole in memory beside the list itself.
bool WriteLines(HANDLE file, const InstalledList& list)
{
    std::wstring piece;
    piece.reserve(kPieceLength);
    piece.push_back(kByteOrderMark);
    bool written = true;
    const auto writePiece = [&] {
        const DWORD bytes = static_cast<DWORD>(piece.size() * sizeof(wchar_t));
        DWORD done = 0;
        // After one failed or short write `written` stays false and no later piece reaches the
        // file; the pieces are still cleared, so the walk simply runs out.
        written = written && WriteFile(file, piece.data(), bytes, &done, nullptr) && done == bytes;
        piece.clear();
    };
    VisitLines(list, [&](const wchar_t* word, const std::wstring& path) {
        // The 3 are the tab, the carriage return and the line feed. With 32760 units waiting,
        // "File" and a path of 5 need 12 more, 32772 against 32768, so the piece is written first.
        // A line too long for any piece makes the string grow and goes out before the next line.
        if (piece.size() + wcslen(word) + path.size() + 3 > kPieceLength)
            writePiece();
        AppendLine(piece, word, path);
    });
    // Sends what is left. For an empty list that is the mark alone, which reads back as a valid
    // empty list.
    writePiece();
    return written;
}

// The list's UTF-16 text; `absent` tells a file that is not there from one that cannot be read.
bool ReadListText(const std::wstring& file, std::wstring& text, bool& absent)
{
    // Sharing for reading only keeps others from opening the file for writing while it is read.
    const CKernelHandle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.IsValid()) {
        const DWORD error = GetLastError();
        absent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return false;
    }
    LARGE_INTEGER size = {};
    // An odd size cannot be whole UTF-16 units, and the upper limit is checked before any memory
    // is taken for the content.
    if (!GetFileSizeEx(handle.Get(), &size) || size.QuadPart > kLargestList || size.QuadPart % 2 != 0)
        return false;
    std::string bytes;
    // The byte count must match the size asked for before; a file read short is refused instead of
    // being taken for a smaller list.
    if (!ReadWholeFile(handle.Get(), bytes) || bytes.size() != static_cast<size_t>(size.QuadPart))
        return false;
    text.assign(bytes.size() / 2, L'\0');
    if (!bytes.empty())
        memcpy(&text[0], bytes.data(), bytes.size());
    return true;
}

}  // namespace

bool InstalledEntry::operator==(const InstalledEntry& other) const
{
    // Paths compare without case, as Windows file names do, but a folder and a file of the same
    // path stay different entries.
    return Kind == other.Kind && SameTextIgnoringCase(Path, other.Path);
}

InstalledListRead ReadInstalledList(const std::wstring& file, InstalledList& list, size_t* badLine)
{
    // The list is emptied first and then filled as lines pass. After Invalid it may hold the lines
    // before the bad one, so only the result Read makes it usable.
    list = InstalledList();
    size_t line = 0;
    if (badLine)
        *badLine = 0;
    std::wstring text;
    bool absent = false;
    if (!ReadListText(file, text, absent))
        return absent ? InstalledListRead::Absent : InstalledListRead::Invalid;
    if (text.empty() || text[0] != kByteOrderMark)
        return InstalledListRead::Invalid;
    size_t start = 1;
    while (start < text.size()) {
        // Every line, the last one too, must end in a carriage return and line feed, so a file cut
        // in mid-line is invalid. For "ManualFolder", a tab and "X", `start` is 1, `end` 15, and
        // the next line starts at 17.
        const size_t end = text.find(L"\r\n", start);
        ++line;
        if (end == std::wstring::npos || !AddLine(text.data() + start, end - start, list)) {
            if (badLine)
                *badLine = line;
            return InstalledListRead::Invalid;
        }
        start = end + 2;
    }
    return InstalledListRead::Read;
}

bool WriteInstalledList(const std::wstring& file, const InstalledList& list)
{
    std::wstring beside;
    bool written = false;
    {
        // The inner block ends the handle's life before the file is deleted or put in place below.
        const CKernelHandle handle = CreateBesideFile(file, beside);
        if (!handle.IsValid())
            return false;
        // The data is flushed to the disk before the swap; otherwise a crash could leave the new
        // name on content that was never stored.
        written = WriteLines(handle.Get(), list) && FlushFileBuffers(handle.Get());
    }
    if (!written) {
        DeleteFileW(beside.c_str());
        return false;
    }
    return PutInPlace(beside, file);
}
