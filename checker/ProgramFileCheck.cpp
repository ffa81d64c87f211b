/*
 * Walks a program file's headers from front to back with positioned reads and stops at the first
 * thing that is wrong. Each header gives the place of the next: the DOS header that of the PE
 * header, whose optional header size gives that of the section table. Once all headers are read,
 * the largest end offset among headers, sections and signature is compared with the file's length.
 * The findings are worded to follow the file's name in a sentence, and an empty one means that
 * nothing was wrong.
 */
#include "checker/ProgramFileCheck.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/KernelHandle.h"

namespace {

bool ReadAt(HANDLE file, uint64_t offset, void* buffer, DWORD size)
{
    // On a handle opened without FILE_FLAG_OVERLAPPED this structure only gives the place to read
    // from, so no separate seek is needed. The offset is split in two halves: 0x100000010 becomes
    // Offset 0x10 and OffsetHigh 1.
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    // A read that ends early at the end of the file still succeeds, so the count must match too;
    // otherwise a half-filled header would be taken for a whole one.
    return ReadFile(file, buffer, size, &read, &at) && read == size;
}

std::wstring Hex(unsigned value)
{
    wchar_t text[16] = {};
    swprintf(text, 16, L"0x%04X", value);
    return text;
}

std::wstring MachineName(WORD machine)
{
    switch (machine) {
    case IMAGE_FILE_MACHINE_I386:
        return Hex(machine) + L" (x86)";
    case IMAGE_FILE_MACHINE_ARM64:
        return Hex(machine) + L" (ARM64)";
    default:
        return Hex(machine);
    }
}

ProgramFileCheck Fault(const std::wstring& problem, bool otherPlatform = false)
{
    return {problem, otherPlatform};
}

ProgramFileCheck CutOff(uint64_t size, const std::wstring& piece, uint64_t end)
{
    return Fault(L"is cut off at " + std::to_wstring(size) + L" bytes, before the end of its " + piece + L" at byte " +
                 std::to_wstring(end));
}

std::wstring SectionName(const IMAGE_SECTION_HEADER& section)
{
    std::wstring name;
    // A name that takes all eight bytes has no terminating zero, so the loop needs both bounds.
    for (size_t index = 0; index < IMAGE_SIZEOF_SHORT_NAME && section.Name[index] != 0; ++index)
        name += static_cast<wchar_t>(section.Name[index]);
    return name;
}

}  // namespace

ProgramFileCheck CheckProgramFile(const std::wstring& path)
{
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER length = {};
    if (!file.IsValid() || !GetFileSizeEx(file.Get(), &length))
        return Fault(L"cannot be read");
    const uint64_t size = static_cast<uint64_t>(length.QuadPart);

    IMAGE_DOS_HEADER dos = {};
    // The two magic bytes are read by themselves so that a short file gets the right words: ten
    // bytes of text are "not a program", while ten bytes that start with 'MZ' are a program cut
    // off before byte 64.
    if (!ReadAt(file.Get(), 0, &dos.e_magic, sizeof dos.e_magic) || dos.e_magic != IMAGE_DOS_SIGNATURE)
        return Fault(L"is not a program");
    if (size < sizeof dos || !ReadAt(file.Get(), 0, &dos, sizeof dos))
        return CutOff(size, L"DOS header", sizeof dos);
    // The field is signed. It has to be tested before the cast below, which would turn -1 into a
    // huge offset.
    if (dos.e_lfanew < 0)
        return Fault(L"is no Windows program: its DOS header puts the PE header before its start, at byte " +
                     std::to_wstring(dos.e_lfanew));
    const uint64_t peHeader = static_cast<uint64_t>(dos.e_lfanew);
    if (peHeader + sizeof(DWORD) > size)
        return Fault(L"is cut off, or no Windows program: its DOS header puts the PE header at byte " +
                     std::to_wstring(dos.e_lfanew) + L", beyond its " + std::to_wstring(size) + L" bytes");
    DWORD signature = 0;
    if (!ReadAt(file.Get(), peHeader, &signature, sizeof signature) || signature != IMAGE_NT_SIGNATURE)
        return Fault(L"is no Windows program: there is no PE signature ('PE' and two zero bytes) at byte " +
                     std::to_wstring(peHeader) + L", where its DOS header puts it");

    const uint64_t fileHeaderAt = peHeader + sizeof signature;
    IMAGE_FILE_HEADER header = {};
    if (!ReadAt(file.Get(), fileHeaderAt, &header, sizeof header))
        return CutOff(size, L"PE header", fileHeaderAt + sizeof header);
    // This comes before the optional header's magic, so an ordinary x86 program is reported by its
    // machine. The PE32 case further down is reached only when the header names x64.
    if (header.Machine != IMAGE_FILE_MACHINE_AMD64)
        return Fault(L"is a program for another processor: its PE header names the machine " +
                         MachineName(header.Machine) + L", not " + Hex(IMAGE_FILE_MACHINE_AMD64) + L" (x64)",
                     true);

    const uint64_t optionalAt = fileHeaderAt + sizeof header;
    IMAGE_OPTIONAL_HEADER64 optional = {};
    // The part before the data directories, 112 bytes, is what a PE32+ header must have; the
    // directories after it may be fewer than the structure has room for.
    const DWORD fixedLength = offsetof(IMAGE_OPTIONAL_HEADER64, DataDirectory);
    if (header.SizeOfOptionalHeader < sizeof optional.Magic)
        return Fault(L"is no Windows program: its PE header announces no optional header");
    if (!ReadAt(file.Get(), optionalAt, &optional.Magic, sizeof optional.Magic))
        return CutOff(size, L"optional header", optionalAt + header.SizeOfOptionalHeader);
    if (optional.Magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC)
        return Fault(L"is a 32-bit program: its optional header is PE32 (" + Hex(optional.Magic) +
                         L"), not the PE32+ (" + Hex(IMAGE_NT_OPTIONAL_HDR64_MAGIC) + L") of a 64-bit one",
                     true);
    if (optional.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return Fault(L"is no Windows program: its optional header starts with " + Hex(optional.Magic) +
                     L", neither PE32 nor PE32+");
    if (header.SizeOfOptionalHeader < fixedLength)
        return Fault(L"is no whole program: its optional header has " + std::to_wstring(header.SizeOfOptionalHeader) +
                     L" bytes, fewer than the " + std::to_wstring(fixedLength) + L" of a 64-bit program's");

    // The headers end with the section table; the loader maps SizeOfHeaders bytes of them.
    const uint64_t sectionsAt = optionalAt + header.SizeOfOptionalHeader;
    // With the PE header at byte 128, the file header is at 132, the optional header at 152 and,
    // if that has 240 bytes, the section table at 392; three sections of 40 bytes end it at 512.
    const uint64_t headersEnd = sectionsAt + uint64_t{header.NumberOfSections} * sizeof(IMAGE_SECTION_HEADER);
    // Reads no more than the header announces and no more than the structure holds. Directories
    // beyond a shorter header stay zero.
    const DWORD optionalRead = header.SizeOfOptionalHeader < sizeof optional ? header.SizeOfOptionalHeader
                                                                             : static_cast<DWORD>(sizeof optional);
    std::vector<IMAGE_SECTION_HEADER> sections(header.NumberOfSections);
    if (size < headersEnd || !ReadAt(file.Get(), optionalAt, &optional, optionalRead) ||
        (!sections.empty() &&
         !ReadAt(file.Get(), sectionsAt, sections.data(),
                 static_cast<DWORD>(sections.size() * sizeof(IMAGE_SECTION_HEADER)))))
        return CutOff(size, L"headers", headersEnd);

    std::wstring farthestPiece = L"headers";
    uint64_t farthest = headersEnd > optional.SizeOfHeaders ? headersEnd : optional.SizeOfHeaders;
    for (const IMAGE_SECTION_HEADER& section : sections) {
        const uint64_t end = uint64_t{section.PointerToRawData} + section.SizeOfRawData;
        // A section without raw data, such as one for uninitialised data, takes no bytes in the
        // file, so its pointer must not count.
        if (section.SizeOfRawData != 0 && end > farthest) {
            farthest = end;
            farthestPiece = L"section '" + SectionName(section) + L"'";
        }
    }
    // The signature follows the sections; its directory entry gives a place in the file.
    const DWORD security = IMAGE_DIRECTORY_ENTRY_SECURITY;
    // The entry exists only if the directory count reaches past it and the optional header is long
    // enough to hold it: 112 + 5 * 8 = 152 bytes. Otherwise the bytes there belong to something
    // else.
    if (optional.NumberOfRvaAndSizes > security &&
        header.SizeOfOptionalHeader >= fixedLength + (security + 1) * sizeof(IMAGE_DATA_DIRECTORY)) {
        const IMAGE_DATA_DIRECTORY& signatureData = optional.DataDirectory[security];
        const uint64_t end = uint64_t{signatureData.VirtualAddress} + signatureData.Size;
        if (signatureData.Size != 0 && end > farthest) {
            farthest = end;
            farthestPiece = L"signature";
        }
    }
    // Only a file that is too short fails. If the last piece ends at byte 1536, a file of 1500
    // bytes is cut off, while one of 1600 passes with its appended data.
    if (size < farthest)
        return CutOff(size, farthestPiece, farthest);
    return ProgramFileCheck();
}
