/*
 * Feeds security descriptors written as text to OnlyTrustedMayChange and compares the verdicts. A
 * folder passes only if its owner is trusted and no one else is granted a right to change it or
 * what will be made inside it. The trusted accounts are built once and shared by the table's cases
 * and by a last case assembled by hand, which text in the table does not cover.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <string>
#include <vector>

#include "installer/engine/RecordFolderAccess.h"

namespace {

// A folder's security descriptor and whether only the trusted may change it. The trusted are the
// system, the administrators and the user S-1-5-21-1-2-3-1000, who runs the program.
struct AccessCase {
    const wchar_t* Name;
    const wchar_t* Descriptor;
    bool Trusted;
};

// In these strings WD means two things: as the account at the end of an entry it is everyone, as a
// right in the middle it is leave to rewrite the access list. Most refused cases break a single
// rule, so a failure points to that rule.
const AccessCase kCases[] = {
    {L"the record folder's own list", L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)", true},
    {L"owned by the user running it, others read (as Wine shows a folder)",
     L"O:S-1-5-21-1-2-3-1000D:(A;OICI;FA;;;SY)(A;OICI;FA;;;S-1-5-21-1-2-3-1000)(A;OICI;0x1200a9;;;WD)", true},
    {L"Creator Owner on what is made inside",
     L"O:SYD:P(A;OICI;FA;;;SY)(A;OICIIO;GA;;;CO)(A;OICI;0x1200a9;;;BU)", true},
    {L"a denial is no grant", L"O:BAD:P(A;OICI;FA;;;BA)(D;OICI;FA;;;BU)", true},
    {L"ProgramData's inherited list: users may add files and folders",
     L"O:BAD:(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICIIO;GA;;;CO)(A;OICI;0x1200a9;;;BU)(A;CI;0x116;;;BU)", false},
    {L"owned by another user", L"O:S-1-5-21-1-2-3-1001D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)", false},
    {L"owned by the users group", L"O:BUD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)", false},
    {L"everyone may do anything", L"O:BAD:P(A;;FA;;;WD)", false},
    {L"users may change what the folder will hold", L"O:BAD:P(A;;FA;;;SY)(A;OICIIO;FA;;;BU)", false},
    {L"users may rewrite the list", L"O:BAD:P(A;;FA;;;BA)(A;;WD;;;BU)", false},
    {L"authenticated users may delete children", L"O:BAD:P(A;;FA;;;BA)(A;;0x40;;;AU)", false},
    {L"users may write through a generic right", L"O:BAD:P(A;;FA;;;BA)(A;;GW;;;BU)", false},
};

}  // namespace

TEST(RecordFolderAccess, OnlyTheSystemTheAdministratorsAndTheRunningUserMayChangeATrustedFolder)
{
    std::vector<std::vector<BYTE>> sids;
    std::vector<PSID> trusted;
    // The order matters: the last check takes the administrators as trusted[1].
    for (const wchar_t* text : {L"SY", L"BA", L"S-1-5-21-1-2-3-1000"}) {
        PSID sid = nullptr;
        ASSERT_TRUE(ConvertStringSidToSidW(text, &sid));
        const BYTE* bytes = static_cast<const BYTE*>(sid);
        // Copied into a vector so that the system's buffer can be freed at once.
        sids.emplace_back(bytes, bytes + GetLengthSid(sid));
        LocalFree(sid);
    }
    // The pointers lead into the vectors of sids, which therefore must stay unchanged while
    // trusted is in use.
    for (std::vector<BYTE>& sid : sids)
        trusted.push_back(sid.data());

    for (const AccessCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.Name);
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(c.Descriptor, SDDL_REVISION_1, &descriptor,
                                                                         nullptr));
        // EXPECT goes on after a failure, so the descriptor is freed either way.
        EXPECT_EQ(OnlyTrustedMayChange(descriptor, trusted), c.Trusted);
        LocalFree(descriptor);
    }

    // No access list at all lets everyone do anything.
    SECURITY_DESCRIPTOR open = {};
    ASSERT_TRUE(InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION));
    // With the administrators as owner the ownership rule is met, which leaves the missing list as
    // the only ground for refusal.
    ASSERT_TRUE(SetSecurityDescriptorOwner(&open, trusted[1], FALSE));
    // TRUE with a null pointer means a list that is present but null, which Windows treats as full
    // access for everyone; an empty list would grant nothing.
    ASSERT_TRUE(SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE));
    EXPECT_FALSE(OnlyTrustedMayChange(&open, trusted));
}
