/*
 * Checks how CheckMedium judges a program file on the medium by its PE headers. The test takes the
 * installer from a fixture medium, and Cases derives damaged variants from those bytes, working
 * out offsets and expected messages from the program's own headers so that they hold for whatever
 * build is under test. Each variant then replaces the installer or start.exe in a fresh medium,
 * and the report must hold the one expected error, or nothing for the whole program.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "checker/CheckMedium.h"
#include "checker/tests/CheckFixture.h"
#include "tests/driver/FileSystem.h"

namespace {

// A program of the medium replaced by this build's own, cut off or with a header changed, and the
// one error the check gives for it.
struct ProgramCase {
    std::string Name;
    std::wstring File;
    std::string Bytes;
    // The full report line, except that a text ending in a quote is just the start of one: the
    // section name that follows is not fixed.
    std::wstring Error;  // empty: none
};

const wchar_t kInstaller[] = L"Setup\\Leafset.exe";
const std::wstring kInstallerLine = L"Configuration\\Leafrun.properties:6: error: 'Setup\\Leafset.exe' ";
const std::wstring kNotLaunched = L": Install would say \"Installer not launched.\"";
const std::wstring kOtherPlatform =
    L": it is no build of this system's installer, which is made for 64-bit x64 Windows";

// The type of Value decides how many bytes are overwritten, so callers cast to the field's exact
// type: a plain int written at Machine would also wipe out the NumberOfSections behind it. The
// bytes come in by value, which leaves the caller's program intact. The offset plus the value's
// size must lie within them.
template <typename Value>
std::string WithValueAt(std::string bytes, size_t offset, Value value)
{
    std::memcpy(&bytes[offset], &value, sizeof value);
    return bytes;
}

LONG PeHeaderOffset(const std::string& program)
{
    LONG offset = 0;
    // Copied rather than read through a cast pointer, as a string's bytes promise no alignment for
    // a LONG.
    std::memcpy(&offset, program.data() + offsetof(IMAGE_DOS_HEADER, e_lfanew), sizeof offset);
    return offset;
}

// Needs a whole 64-bit program, since its header fields are read here without a length check.
std::vector<ProgramCase> Cases(const std::string& program)
{
    const size_t size = program.size();
    const LONG pe = PeHeaderOffset(program);
    const size_t machine = pe + sizeof(DWORD) + offsetof(IMAGE_FILE_HEADER, Machine);
    // The signature takes 4 bytes and the file header 20, so the optional header starts at pe +
    // 24; the PE header of the messages ends there too.
    const size_t optional = pe + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER);
    const size_t magic = optional + offsetof(IMAGE_OPTIONAL_HEADER64, Magic);
    // The directory array starts 112 bytes into the 64-bit optional header and the security entry
    // is number 4 of 8 bytes each, so this is optional + 144.
    const size_t signatureEntry = optional + offsetof(IMAGE_OPTIONAL_HEADER64, DataDirectory) +
                                  IMAGE_DIRECTORY_ENTRY_SECURITY * sizeof(IMAGE_DATA_DIRECTORY);
    IMAGE_FILE_HEADER header = {};
    std::memcpy(&header, program.data() + pe + sizeof(DWORD), sizeof header);
    // The section table follows the optional header, whose size is taken from the file header
    // rather than from the structure.
    const size_t headersEnd = optional + header.SizeOfOptionalHeader +
                              header.NumberOfSections * sizeof(IMAGE_SECTION_HEADER);
    // Half of a 40-byte section header is missing, so the cut falls inside the last entry of the
    // table.
    const size_t withinSectionTable = headersEnd - sizeof(IMAGE_SECTION_HEADER) / 2;
    // The security entry holds a file offset, not a memory address as the other directories do.
    // Starting 8 bytes before the end with a length of 16, the signature would end at size + 8.
    const IMAGE_DATA_DIRECTORY pastTheEnd = {static_cast<DWORD>(size - 8), 16};
    const std::wstring cutOff = L"is cut off at ";
    // The cuts sit close to the limits: 63 bytes is one short of the DOS header, and a cut at pe
    // leaves the PE header starting exactly where the file ends. 0x7FFFFF00 is so near the largest
    // LONG that adding 256 to it would overflow 32 signed bits. The PE32 case changes the magic
    // alone and keeps the x64 machine, so the optional header has to be looked at as well.
    return {
        {"Whole", kInstaller, program, L""},
        {"FirstByteOnly", kInstaller, program.substr(0, 1), kInstallerLine + L"is not a program" + kNotLaunched},
        {"MarkOnly", kInstaller, program.substr(0, 2),
         kInstallerLine + cutOff + L"2 bytes, before the end of its DOS header at byte 64" + kNotLaunched},
        {"WithinTheDosHeader", kInstaller, program.substr(0, 63),
         kInstallerLine + cutOff + L"63 bytes, before the end of its DOS header at byte 64" + kNotLaunched},
        {"BeforeThePeHeader", kInstaller, program.substr(0, pe),
         kInstallerLine + L"is cut off, or no Windows program: its DOS header puts the PE header at byte " +
             std::to_wstring(pe) + L", beyond its " + std::to_wstring(pe) + L" bytes" + kNotLaunched},
        {"WithinThePeHeader", kInstaller, program.substr(0, pe + 10),
         kInstallerLine + cutOff + std::to_wstring(pe + 10) + L" bytes, before the end of its PE header at byte " +
             std::to_wstring(optional) + kNotLaunched},
        {"WithinTheSectionTable", kInstaller, program.substr(0, withinSectionTable),
         kInstallerLine + cutOff + std::to_wstring(withinSectionTable) +
             L" bytes, before the end of its headers at byte " + std::to_wstring(headersEnd) + kNotLaunched},
        {"Half", kInstaller, program.substr(0, size / 2),
         kInstallerLine + cutOff + std::to_wstring(size / 2) + L" bytes, before the end of its section '"},
        {"Quarter", L"start.exe", program.substr(0, size / 4),
         L"start.exe:0: error: " + cutOff + std::to_wstring(size / 4) + L" bytes, before the end of its section '"},
        {"SignatureCutOff", kInstaller, WithValueAt(program, signatureEntry, pastTheEnd),
         kInstallerLine + cutOff + std::to_wstring(size) + L" bytes, before the end of its signature at byte " +
             std::to_wstring(size + 8) + kNotLaunched},
        {"BadSignature", kInstaller, WithValueAt(program, pe + 1, 'X'),
         kInstallerLine + L"is no Windows program: there is no PE signature ('PE' and two zero bytes) at byte " +
             std::to_wstring(pe) + L", where its DOS header puts it" + kNotLaunched},
        {"PeHeaderFarAway", kInstaller,
         WithValueAt(program, offsetof(IMAGE_DOS_HEADER, e_lfanew), static_cast<LONG>(0x7FFFFF00)),
         kInstallerLine + L"is cut off, or no Windows program: its DOS header puts the PE header at byte " +
             std::to_wstring(0x7FFFFF00) + L", beyond its " + std::to_wstring(size) + L" bytes" + kNotLaunched},
        {"X86Machine", kInstaller, WithValueAt(program, machine, static_cast<WORD>(IMAGE_FILE_MACHINE_I386)),
         kInstallerLine + L"is a program for another processor: its PE header names the machine 0x014C (x86), "
                          L"not 0x8664 (x64)" + kOtherPlatform},
        {"Arm64Machine", L"start.exe", WithValueAt(program, machine, static_cast<WORD>(IMAGE_FILE_MACHINE_ARM64)),
         L"start.exe:0: error: is a program for another processor: its PE header names the machine 0xAA64 (ARM64), "
         L"not 0x8664 (x64): it is no build of this system's launcher, which is made for 64-bit x64 Windows"},
        {"Pe32OptionalHeader", kInstaller,
         WithValueAt(program, magic, static_cast<WORD>(IMAGE_NT_OPTIONAL_HDR32_MAGIC)),
         kInstallerLine + L"is a 32-bit program: its optional header is PE32 (0x010B), not the PE32+ (0x020B) of a "
                          L"64-bit one" + kOtherPlatform},
    };
}

// compare clips the range to the text's length, so a text shorter than start is simply unequal.
bool StartsWith(const std::wstring& text, const std::wstring& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// The checker reads a program's headers far enough to tell a whole 64-bit x64 program from a
// cut-off one, one for another machine and a file that only starts like a program.
TEST(CheckerProgramFile, IsAWhole64BitProgram)
{
    std::string program;
    {
        // The inner block ends this medium's life once the bytes are read; the cases build their
        // own.
        CCheckFixture medium;
        ASSERT_TRUE(leaftest::ReadBytes(medium.PathOf(kInstaller), program));
    }
    // Rules out an empty or stub file before Cases reads its headers, and leaves the quarter-size
    // cut more than 1024 bytes.
    ASSERT_GT(program.size(), 4096u);
    for (const ProgramCase& test : Cases(program)) {
        SCOPED_TRACE(test.Name);
        // A fresh medium per case keeps one case's damaged program from adding errors to the next.
        CCheckFixture medium;
        ASSERT_TRUE(medium.WriteBytes(test.File, test.Bytes));
        CCheckReport report;
        CheckMedium(medium.Root(), report);
        const std::vector<std::wstring> lines = ReportLines(report);
        // The message after EXPECT_TRUE is evaluated on failure only, so front() is not called on
        // an empty list here.
        if (test.Error.empty()) {
            EXPECT_TRUE(lines.empty()) << leaftest::ToUtf8(lines.front());
            continue;
        }
        // This failure can mean no line at all, hence the check for empty before front() is used
        // in the message.
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? std::string() : leaftest::ToUtf8(lines.front()));
        // A line that names a section ends with its name, which depends on the build.
        EXPECT_TRUE(lines.front() == test.Error ||
                    (test.Error.back() == L'\'' && StartsWith(lines.front(), test.Error)))
            << leaftest::ToUtf8(lines.front()) << "\nexpected\n" << leaftest::ToUtf8(test.Error);
    }
}

}  // namespace
