/*
 * Replaces the company, product and description strings in a program's version resource. The
 * resource is copied out of the file, parsed into a tree of VersionNode, changed there and written
 * back as bytes, because lengths are stored at every level and a longer string alters all those
 * around it. BrandProgram runs the steps in order: the resource is read and the module closed
 * again, then the signature is removed, and last the new resource is stored. It changes the file
 * in place, so it is meant for a copy.
 */
#include "checker/ProgramBrand.h"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "common/KernelHandle.h"
#include "common/UniqueHandle.h"

namespace {

// LoadLibraryExW returns null when it fails, so null is the value that stands for no module.
struct CModuleTraits : CNullHandleTraits<HMODULE> {
    static void Close(Handle handle) { FreeLibrary(handle); }
};
using CModule = CUniqueHandle<CModuleTraits>;

// An update of a file's resources that is discarded unless it is ended with its changes.
struct CResourceUpdateTraits : CNullHandleTraits<HANDLE> {
    static void Close(Handle handle) { EndUpdateResourceW(handle, TRUE); }
};
using CResourceUpdate = CUniqueHandle<CResourceUpdateTraits>;

// One node of a version resource (VS_VERSIONINFO, StringFileInfo, a string table, a string, ...):
// its key, its value's bytes (UTF-16 text with its terminator for a text node) and its children.
struct VersionNode {
    std::wstring Key;
    bool Text = false;
    std::vector<BYTE> Value;
    std::vector<VersionNode> Children;
};

// Rounds up to a multiple of 4, where version data places values and children: 30 becomes 32 and
// 32 stays 32.
size_t Aligned(size_t offset)
{
    return (offset + 3) & ~size_t{3};
}

// The caller makes sure that two bytes are left at `at`. memcpy is used because the bytes are not
// typed as words.
WORD WordAt(const std::vector<BYTE>& data, size_t at)
{
    WORD value = 0;
    std::memcpy(&value, data.data() + at, sizeof value);
    return value;
}

// Reads the node at `at`; false when the data is not a well-formed node.
bool ReadNode(const std::vector<BYTE>& data, size_t at, VersionNode& node)
{
    // A node starts with three words: its whole length, the length of its value, and its type, 1
    // for text. The node passed in must be a fresh one, since the key and the children are
    // appended to it.
    if (at + 6 > data.size())
        return false;
    const size_t end = at + WordAt(data, at);
    const WORD valueLength = WordAt(data, at + 2);
    node.Text = WordAt(data, at + 4) == 1;
    // A length under 6 cannot even hold the three words. Refusing it also means that the loop over
    // the children moves forward with each child.
    if (end > data.size() || end < at + 6)
        return false;
    size_t position = at + 6;
    while (position + 1 < end && WordAt(data, position) != 0) {
        node.Key += static_cast<wchar_t>(WordAt(data, position));
        position += 2;
    }
    // Steps over the key's terminator and the padding. "CompanyName" at offset 0 takes 6 + 22
    // bytes, its terminator ends at 30, and the value starts at 32.
    position = Aligned(position + 2);
    // A text node counts its value in characters and the others count in bytes: "Acme" with its
    // terminator is stored as 5 and takes 10 bytes.
    const size_t valueBytes = node.Text ? size_t{valueLength} * 2 : valueLength;
    if (position + valueBytes > end)
        return false;
    node.Value.assign(data.begin() + position, data.begin() + position + valueBytes);
    position = Aligned(position + valueBytes);
    while (position < end) {
        VersionNode child;
        if (!ReadNode(data, position, child))
            return false;
        // The padding after a child is not part of its length, so the next position is rounded up
        // here.
        position = Aligned(position + WordAt(data, position));
        node.Children.push_back(child);
    }
    return true;
}

void PutWord(std::vector<BYTE>& data, size_t at, WORD value)
{
    std::memcpy(data.data() + at, &value, sizeof value);
}

void WriteNode(const VersionNode& node, std::vector<BYTE>& data)
{
    // Padding before a node belongs to none of its siblings, so it is added before `start` is
    // taken. Since `start` is then a multiple of 4, rounding the size of the whole buffer also
    // aligns the parts within the node.
    data.resize(Aligned(data.size()));
    const size_t start = data.size();
    data.resize(start + 6);
    // The counterpart of ReadNode: characters for text, bytes for the rest.
    PutWord(data, start + 2, static_cast<WORD>(node.Text ? node.Value.size() / 2 : node.Value.size()));
    PutWord(data, start + 4, node.Text ? 1 : 0);
    for (const wchar_t character : node.Key + L'\0') {
        data.push_back(static_cast<BYTE>(character & 0xFF));
        data.push_back(static_cast<BYTE>(character >> 8));
    }
    data.resize(Aligned(data.size()));
    data.insert(data.end(), node.Value.begin(), node.Value.end());
    for (const VersionNode& child : node.Children)
        WriteNode(child, data);
    // The length covers the children, so it is known only now; its place was left open at the
    // beginning.
    PutWord(data, start, static_cast<WORD>(data.size() - start));
}

// UTF-16 with the low byte first and a terminating zero, which belongs to the value and is counted
// in its length.
std::vector<BYTE> TextValue(const std::wstring& text)
{
    std::vector<BYTE> value;
    for (const wchar_t character : text + L'\0') {
        value.push_back(static_cast<BYTE>(character & 0xFF));
        value.push_back(static_cast<BYTE>(character >> 8));
    }
    return value;
}

// Sets the strings of `brand` in every string table of the resource.
void Rebrand(VersionNode& root, const ProgramBrand& brand)
{
    const struct {
        const wchar_t* Key;
        const std::wstring& Text;
    } strings[] = {{L"CompanyName", brand.CompanyName},
                   {L"ProductName", brand.ProductName},
                   {L"FileDescription", brand.FileDescription}};
    for (VersionNode& block : root.Children) {
        if (block.Key != L"StringFileInfo")
            continue;
        for (VersionNode& table : block.Children) {
            for (const auto& wanted : strings) {
                bool found = false;
                for (VersionNode& string : table.Children) {
                    if (string.Key == wanted.Key) {
                        string.Value = TextValue(wanted.Text);
                        found = true;
                    }
                }
                // A table that lacks the string gets it added, so a program built without a
                // CompanyName carries one afterwards. Strings the brand does not name stay as they
                // are.
                if (!found) {
                    VersionNode added;
                    added.Key = wanted.Key;
                    added.Text = true;
                    added.Value = TextValue(wanted.Text);
                    table.Children.push_back(added);
                }
            }
        }
    }
}

BOOL CALLBACK TakeLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR parameter)
{
    *reinterpret_cast<WORD*>(parameter) = language;
    // FALSE ends the enumeration, so the first language reported is the one kept.
    return FALSE;
}

// The version resource of the program and the language it is stored under.
bool ReadVersion(const std::wstring& path, std::vector<BYTE>& data, WORD& language)
{
    // Loaded as data, so none of the program's code runs. The module is freed on return, before
    // BrandProgram opens the file for writing, and for that reason the bytes are copied out.
    const CModule module(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module)
        return false;
    const HRSRC found = FindResourceW(module.Get(), MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    const HGLOBAL loaded = found ? LoadResource(module.Get(), found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        return false;
    const BYTE* start = static_cast<const BYTE*>(bytes);
    data.assign(start, start + SizeofResource(module.Get(), found));
    // Stays neutral if no language is reported. The language matters because resources are stored
    // per language: writing under another one would add a second version resource beside the old
    // one.
    language = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
    EnumResourceLanguagesW(module.Get(), RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO), TakeLanguage,
                           reinterpret_cast<LONG_PTR>(&language));
    return true;
}

bool ReadAt(HANDLE file, LONGLONG offset, void* buffer, DWORD size)
{
    LARGE_INTEGER at{};
    at.QuadPart = offset;
    DWORD read = 0;
    // A read that ends early, as in a file that is too short, counts as a failure.
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ReadFile(file, buffer, size, &read, nullptr) &&
           read == size;
}

bool WriteAt(HANDLE file, LONGLONG offset, const void* buffer, DWORD size)
{
    LARGE_INTEGER at{};
    at.QuadPart = offset;
    DWORD written = 0;
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && WriteFile(file, buffer, size, &written, nullptr) &&
           written == size;
}

// Takes the Authenticode signature, the certificate table at the file's end, off the program.
bool RemoveSignature(const std::wstring& path)
{
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    IMAGE_DOS_HEADER dos{};
    if (!file.IsValid() || !ReadAt(file.Get(), 0, &dos, sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE)
        return false;
    // The directory entry is located by the layout of the 64-bit optional header, so the program
    // must be a 64-bit one. The sum is e_lfanew + 4 + 20 + 112 + 4 * 8, which is e_lfanew + 168.
    const LONGLONG directoryAt = dos.e_lfanew + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER) +
                                 offsetof(IMAGE_OPTIONAL_HEADER64, DataDirectory) +
                                 IMAGE_DIRECTORY_ENTRY_SECURITY * sizeof(IMAGE_DATA_DIRECTORY);
    IMAGE_DATA_DIRECTORY signature{};
    if (!ReadAt(file.Get(), directoryAt, &signature, sizeof signature))
        return false;
    // An unsigned program has nothing to remove, and that is a success.
    if (signature.VirtualAddress == 0 || signature.Size == 0)
        return true;
    const IMAGE_DATA_DIRECTORY none{};
    LARGE_INTEGER end{};
    // For the certificate table this field holds an offset in the file and not a memory address,
    // unlike the other directories. The file is cut there, after the entry that points to it has
    // been cleared.
    end.QuadPart = signature.VirtualAddress;
    return WriteAt(file.Get(), directoryAt, &none, sizeof none) &&
           SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get());
}

}  // namespace

bool BrandProgram(const std::wstring& path, const ProgramBrand& brand, std::wstring& problem)
{
    std::vector<BYTE> data;
    WORD language = 0;
    VersionNode root;
    if (!ReadVersion(path, data, language) || !ReadNode(data, 0, root)) {
        problem = L"cannot read the version resource of " + path;
        return false;
    }
    Rebrand(root, brand);
    std::vector<BYTE> written;
    WriteNode(root, written);
    // Changing the resource would make the signature invalid anyway. It goes before the update
    // starts, while the file can still be opened for this call alone.
    if (!RemoveSignature(path)) {
        problem = L"cannot take the signature off " + path;
        return false;
    }
    // FALSE keeps the program's other resources, such as its icons. If storing fails, `update`
    // discards the change when it goes out of scope. Release gives up the handle before
    // EndUpdateResourceW ends it, so that it is not ended twice.
    CResourceUpdate update(BeginUpdateResourceW(path.c_str(), FALSE));
    if (!update || !UpdateResourceW(update.Get(), RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO), language,
                                    written.data(), static_cast<DWORD>(written.size())) ||
        !EndUpdateResourceW(update.Release(), FALSE)) {
        problem = L"cannot write the version resource of " + path;
        return false;
    }
    return true;
}
