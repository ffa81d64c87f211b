// Random installation records: whatever Registry.ini holds, ReadRecord takes the manual for
// installed exactly when a destination is recorded, and accepts the record only with a manual name,
// a positive version and a size other than 0.
#include "installer/engine/Installer.h"
#include "installer/engine/CanonicalPath.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/KernelHandle.h"
#include "tests/driver/ScratchFolder.h"
#include "tests/robustness/RandomInput.h"

namespace {

// Under Wine every profile read opens the file anew (about 0.2 ms) and writing a case takes about
// 0.4 ms: some 1.9 ms a case. So the 100 000 cases run as ten shards of their own, each its own
// test process, which the test command runs side by side.
const int kShards = 10;
const int kCasesPerShard = 10000;
// What the record reader takes of a value.
const size_t kValueLimit = 1024;

// The installer's file and special folders below a scratch folder of this process.
class CScratchLocations : public CInstallerLocations {
public:
    explicit CScratchLocations(const std::wstring& root) : m_root(root) {}
    std::wstring ModulePath() const override { return m_root + L"\\medium\\Leafset.exe"; }
    std::wstring SpecialFolder(int csidl) const override
    {
        return m_root + L"\\special" + std::to_wstring(csidl);
    }

private:
    std::wstring m_root;
};

bool WriteBytes(const std::wstring& path, const std::string& bytes,
                const FILETIME* written = nullptr)
{
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD done = 0;
    return file.IsValid() &&
           WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
           done == bytes.size() &&
           (written == nullptr || SetFileTime(file.Get(), nullptr, nullptr, written));
}

std::string Utf16Bytes(const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    return bytes;
}

bool IsAscii(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; });
}

// The value the profile functions hand over: without the blanks around it, at most 1024 units.
std::wstring AsRead(const std::wstring& written)
{
    const size_t first = written.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return std::wstring();
    const size_t last = written.find_last_not_of(L" \t");
    return written.substr(first, last - first + 1).substr(0, kValueLimit);
}

// A decimal number as the standard conversions read it whole: an optional sign and digits.
struct Decimal {
    bool Whole = false;  // nothing but a sign and at least one digit
    bool Zero = true;    // every digit is 0
    bool Negative = false;
    bool Small = false;  // few enough digits to compare the value itself
    uint64_t Magnitude = 0;
};

Decimal ReadDecimal(const std::wstring& text)
{
    Decimal number;
    size_t at = 0;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-'))
        number.Negative = text[at++] == L'-';
    const size_t digits = text.size() - at;
    number.Whole = digits > 0 && text.find_first_not_of(L"0123456789", at) == std::wstring::npos;
    if (!number.Whole)
        return number;
    number.Zero = text.find_first_not_of(L'0', at) == std::wstring::npos;
    number.Small = digits <= 9;
    if (number.Small)
        number.Magnitude = std::stoull(text.substr(at));
    return number;
}

std::wstring Digits(CRandomInput& random, size_t count)
{
    std::wstring digits;
    for (size_t i = 0; i < count; ++i)
        digits.push_back(static_cast<wchar_t>(L'0' + random.Below(10)));
    return digits;
}

std::wstring Blanks(CRandomInput& random)
{
    std::wstring blanks;
    for (uint32_t i = 1 + random.Below(4); i > 0; --i)
        blanks.push_back(random.Chance(70) ? L' ' : L'\t');
    return blanks;
}

std::wstring RandomNumberText(CRandomInput& random)
{
    static const std::vector<std::wstring> edges = {
        L"0",
        L"00",
        L"-0",
        L"+0",
        L"1",
        L"-1",
        L"+7",
        L"2147483647",
        L"2147483648",
        L"-2147483648",
        L"-2147483649",
        L"4294967295",
        L"4294967296",
        L"18446744073709551615",
        L"18446744073709551616",
        L"99999999999999999999999",
        L"-99999999999999999999999",
    };
    static const std::vector<std::wstring> garbage = {
        L"3x", L"x3", L"3.5", L"0x10", L"1e3", L"3 4", L"--3", L"+-3", L"-", L"+",
    };
    switch (random.Below(9)) {
    case 0: return std::wstring();
    case 1: return random.Pick(edges);
    case 2: return random.Pick(garbage);
    case 3: return L"-" + Digits(random, 1 + random.Below(9));
    case 4: return Digits(random, 1 + random.Below(20));
    case 5: return random.Pick(edges) + Blanks(random);
    case 6: return Blanks(random) + Digits(random, 1 + random.Below(6)) + Blanks(random);
    case 7:  // longer than the reader takes: what counts is the first 1024 units
        return std::wstring(1, L'1') + Digits(random, kValueLimit - 10 + random.Below(40)) +
               (random.Chance(50) ? L"x" : L"");
    default: return std::to_wstring(1 + random.Below(100000));
    }
}

std::wstring RandomText(CRandomInput& random, bool path)
{
    static const std::vector<std::wstring> words = {
        L"User",     L"Guide",      L"Handbuch",  L"C:\\Program Files",
        L"D:\\Docs", L"Manuals\\X", L"Gu\x00EDa", L"\x8AAC\x660E\x66F8",
        L"a=b",      L"[Install]",  L";x",        L"#",
        L"%s",       L"0",
    };
    switch (random.Below(7)) {
    case 0: return std::wstring();
    case 1: return Blanks(random);
    case 2: return Blanks(random) + random.Pick(words) + Blanks(random);
    case 3: return std::wstring(kValueLimit - 8 + random.Below(20), path ? L'p' : L'n');
    case 4: return std::wstring(kValueLimit + random.Below(3000), L'v');
    default: {
        std::wstring text = random.Pick(words);
        for (uint32_t i = random.Below(4); i > 0; --i)
            text += (random.Chance(50) ? L" " : L"\\") + random.Pick(words);
        return text;
    }
    }
}

struct RecordCase {
    // Each value, or absent; the keys in a random order.
    std::vector<std::pair<std::wstring, std::wstring>> Keys;
    bool Destination = false, Name = false, Version = false, Size = false;
    std::wstring DestinationValue, NameValue, VersionValue, SizeValue;
};

std::wstring RecordText(CRandomInput& random, const RecordCase& record)
{
    const std::wstring end = random.Chance(50) ? L"\r\n" : L"\n";
    std::wstring text;
    if (random.Chance(30))
        text += L"[Other]" + end + L"DestinationDirectory=D:\\Elsewhere" + end + L"Version=9" + end;
    text += (random.Chance(20) ? L"[install]" : L"[Install]") + end;
    for (const auto& key : record.Keys) {
        const std::wstring equals = random.Chance(20) ? Blanks(random) + L"=" : L"=";
        text += key.first + equals + key.second + end;
    }
    if (random.Chance(30))
        text += L"[Later]" + end + L"ManualName=Not this" + end + L"TotalSize=5" + end;
    return text;
}

class RecordRobustnessTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_root.empty());
        ASSERT_EQ(ERROR_SUCCESS,
                  SHCreateDirectoryExW(nullptr, (m_root + L"\\medium").c_str(), nullptr));
        ASSERT_TRUE(WriteBytes(m_root + L"\\medium\\Leafset.properties",
                               "CompanyName=C\nProductName=P\nModelName=M\nAdministrator=false\n"
                               "MessagesFile=Messages.properties\nSourceDirectory=manual\n"
                               "InstallDirectory=Guide\nManualName=Guide\nVersion=1\n"
                               "RequireSpace=1\n"));
        ASSERT_TRUE(WriteBytes(m_root + L"\\medium\\Messages.properties", ""));
        const std::wstring recordFolder =
            m_locations.SpecialFolder(CSIDL_LOCAL_APPDATA) + L"\\C\\P\\M";
        ASSERT_EQ(ERROR_SUCCESS, SHCreateDirectoryExW(nullptr, recordFolder.c_str(), nullptr));
        m_recordFile = recordFolder + L"\\Registry.ini";
    }

    // A folder of this run alone: Wine soon gives a new process the id of an ended one, whose
    // folder may still be there if it was stopped before it could remove it.
    const leaftest::CScratchFolder m_scratch;
    const std::wstring m_root = m_scratch.Path();
    const CScratchLocations m_locations{m_root};
    std::wstring m_recordFile;
};

RecordCase RandomRecord(CRandomInput& random)
{
    RecordCase record;
    record.Destination = random.Chance(85);
    record.Name = random.Chance(85);
    record.Version = random.Chance(85);
    record.Size = random.Chance(85);
    record.DestinationValue = RandomText(random, true);
    record.NameValue = RandomText(random, false);
    record.VersionValue = RandomNumberText(random);
    record.SizeValue = RandomNumberText(random);
    if (record.Destination)
        record.Keys.emplace_back(L"DestinationDirectory", record.DestinationValue);
    if (record.Name)
        record.Keys.emplace_back(L"ManualName", record.NameValue);
    if (record.Version)
        record.Keys.emplace_back(random.Chance(20) ? L"VERSION" : L"Version", record.VersionValue);
    if (record.Size)
        record.Keys.emplace_back(L"TotalSize", record.SizeValue);
    for (size_t i = record.Keys.size(); i > 1; --i)
        std::swap(record.Keys[i - 1], record.Keys[random.Below(static_cast<uint32_t>(i))]);
    return record;
}

// ReadRecord's answer and the engine's record fields for what `record` wrote.
testing::AssertionResult FollowsTheRule(const RecordCase& record, const CInstaller& installer,
                                        bool result, const std::wstring& defaultDestination)
{
    const std::wstring destination = record.Destination ? AsRead(record.DestinationValue) : L"";
    const std::wstring name = record.Name ? AsRead(record.NameValue) : L"";
    const Decimal version = ReadDecimal(record.Version ? AsRead(record.VersionValue) : L"");
    const Decimal size = ReadDecimal(record.Size ? AsRead(record.SizeValue) : L"");
    const bool versionCounts = version.Whole && !version.Zero;
    const bool sizeCounts = size.Whole && !size.Zero;
    // A destination counts only as a full path: anything else would be resolved against the
    // current folder.
    const bool complete = !name.empty() && versionCounts && !version.Negative && sizeCounts &&
                          !CanonicalPath(destination).empty();

    if (destination.empty()) {
        if (!result || installer.IsInstalled())
            return testing::AssertionFailure() << "no destination: not installed, and true";
        if (installer.GetDestinationDirectory() != defaultDestination)
            return testing::AssertionFailure() << "no destination: not the default folder";
    } else {
        if (result != complete || !installer.IsInstalled())
            return testing::AssertionFailure()
                   << "installed, and " << (complete ? "true" : "false") << " expected";
        if (installer.GetDestinationDirectory() != destination)
            return testing::AssertionFailure() << "not the recorded destination";
    }
    if (installer.GetInstalledManualName() != name)
        return testing::AssertionFailure() << "not the recorded name";
    const int64_t versionRead = installer.GetInstalledVersion();
    if (versionCounts != (versionRead != 0) ||
        (versionCounts && version.Small &&
         versionRead != (version.Negative ? -1 : 1) * static_cast<int64_t>(version.Magnitude)))
        return testing::AssertionFailure() << "version read as " << versionRead;
    const uint64_t sizeRead = installer.GetInstalledTotalSize();
    if (sizeCounts != (sizeRead != 0) ||
        (sizeCounts && size.Small && !size.Negative && sizeRead != size.Magnitude))
        return testing::AssertionFailure() << "size read as " << sizeRead;
    return testing::AssertionSuccess();
}

}  // namespace

TEST_P(RecordRobustnessTest, InstalledFollowsTheDestinationAndTheRecordCountsOnlyWhenComplete)
{
    CInstaller installer(m_locations);
    ASSERT_TRUE(installer.Load());
    const std::wstring defaultDestination = m_locations.SpecialFolder(CSIDL_PERSONAL);
    CRandomInput random(20240611 + GetParam());
    // The profile functions may keep a file they read until its time of writing changes, and
    // two writes within one tick of the clock get the same time: every case gets its own.
    ULARGE_INTEGER written = {};
    written.QuadPart = UINT64_C(132000000000000000);

    for (int i = 0; i < kCasesPerShard; ++i) {
        const RecordCase record = RandomRecord(random);
        const std::wstring text = RecordText(random, record);
        written.QuadPart += 10000000;
        const FILETIME time = {written.LowPart, written.HighPart};
        const std::string bytes = IsAscii(text) && random.Chance(50)
                                      ? std::string(text.begin(), text.end())
                                      : Utf16Bytes(text);
        ASSERT_TRUE(WriteBytes(m_recordFile, bytes, &time)) << "case " << i;

        const bool result = installer.ReadRecord();
        // The case is described only when it fails: most of the time goes to the profile functions.
        ASSERT_TRUE(FollowsTheRule(record, installer, result, defaultDestination))
            << "case " << i << ": " << testing::PrintToString(text);
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, RecordRobustnessTest, testing::Range(0, kShards));
