/*
 * Lists the DLL names in a 64-bit program file's import directory by reading the file as plain
 * bytes, without loading or running it. ImportedDlls reads the whole file into a string,
 * CProgramImage checks the headers, and the section table turns each address found there into a
 * file offset. CProgramImage keeps a reference to the string and hands out pointers into it, so
 * the string must outlive them and stay unchanged.
 */
#include "tests/dllsearch/ImportedDlls.h"

#include <windows.h>

#include "tests/driver/FileSystem.h"

namespace {

// A program file's bytes, read at the offsets that its header and sections give.
class CProgramImage {
public:
    // The largest size_t, so it fails the size checks in At and TextAt and callers need no test of
    // their own.
    static constexpr size_t kNowhere = std::string::npos;

    explicit CProgramImage(const std::string& bytes) : m_bytes(bytes) {}

    const IMAGE_NT_HEADERS64* Headers() const
    {
        const auto* dos = At<IMAGE_DOS_HEADER>(0);
        // e_lfanew is signed: a negative value has to go before the cast below makes it a huge
        // offset.
        if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0)
            return nullptr;
        const auto* headers = At<IMAGE_NT_HEADERS64>(static_cast<size_t>(dos->e_lfanew));
        // A 32-bit program has another optional header layout, so Magic must match before any
        // later field is read through this type.
        if (!headers || headers->Signature != IMAGE_NT_SIGNATURE ||
            headers->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
            return nullptr;
        const size_t sections = static_cast<size_t>(reinterpret_cast<const char*>(IMAGE_FIRST_SECTION(headers)) -
                                                    m_bytes.data());
        // OffsetOf walks the section table without checks of its own and relies on this one: three
        // sections need 3 * 40 = 120 bytes after the headers.
        if (sections + headers->FileHeader.NumberOfSections * sizeof(IMAGE_SECTION_HEADER) > m_bytes.size())
            return nullptr;
        return headers;
    }

    // The file offset of a relative virtual address; kNowhere when no section holds it.
    static size_t OffsetOf(const IMAGE_NT_HEADERS64* headers, DWORD rva)
    {
        const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(headers);
        for (WORD index = 0; index < headers->FileHeader.NumberOfSections; ++index, ++section) {
            // Testing the lower bound first keeps the unsigned subtraction from wrapping. With
            // VirtualAddress 0x2000 and PointerToRawData 0x800, address 0x2010 gives offset 0x810.
            if (rva >= section->VirtualAddress && rva - section->VirtualAddress < section->SizeOfRawData)
                return section->PointerToRawData + (rva - section->VirtualAddress);
        }
        return kNowhere;
    }

    template <typename T>
    const T* At(size_t offset) const
    {
        // Subtracting after the first test cannot overflow, as offset + sizeof(T) could.
        if (offset > m_bytes.size() || m_bytes.size() - offset < sizeof(T))
            return nullptr;
        return reinterpret_cast<const T*>(m_bytes.data() + offset);
    }

    // The zero-ended text at `offset`; empty when it runs past the end of the file.
    std::string TextAt(size_t offset) const
    {
        if (offset >= m_bytes.size())
            return std::string();
        const size_t end = m_bytes.find('\0', offset);
        return end == std::string::npos ? std::string() : m_bytes.substr(offset, end - offset);
    }

private:
    const std::string& m_bytes;
};

}  // namespace

std::vector<std::string> ImportedDlls(const std::wstring& program)
{
    std::vector<std::string> names;
    std::string bytes;
    if (!leaftest::ReadBytes(program, bytes))
        return names;
    const CProgramImage image(bytes);
    const IMAGE_NT_HEADERS64* headers = image.Headers();
    if (!headers || headers->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_IMPORT)
        return names;
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    size_t offset = CProgramImage::OffsetOf(headers, imports.VirtualAddress);
    // The table has no count: a descriptor without a name ends it, and so does an offset outside
    // the file.
    while (const auto* descriptor = image.At<IMAGE_IMPORT_DESCRIPTOR>(offset)) {
        if (descriptor->Name == 0)
            break;
        names.push_back(image.TextAt(CProgramImage::OffsetOf(headers, descriptor->Name)));
        offset += sizeof(IMAGE_IMPORT_DESCRIPTOR);
    }
    return names;
}
