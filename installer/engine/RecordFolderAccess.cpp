/*
 * Puts a fixed access list on a folder and judges from a folder's security descriptor whether
 * anyone outside a trusted few could change it. OnlyAdministratorsMayChange reads the descriptor,
 * gathers three trusted SIDs and leaves the verdict to OnlyTrustedMayChange, which tests the owner
 * first and then each entry of the list. A descriptor, owner or entry that cannot be read counts
 * as a refusal. SIDs travel as raw pointers into buffers or descriptors held by the calling
 * function, so those must outlive every use of the pointers.
 */
#include "installer/engine/RecordFolderAccess.h"

#include <aclapi.h>
#include <sddl.h>

#include <memory>

#include "common/KernelHandle.h"

namespace {

// The system and administrators: full control; users: read, list and traverse. "P" keeps the
// inherited entries of ProgramData out; OICI passes the list on to what the folder will hold.
const wchar_t kRecordFolderSecurity[] = L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)";

// One of these rights is enough to refuse an entry. On a folder, the bits of FILE_WRITE_DATA and
// FILE_APPEND_DATA mean adding files and adding subfolders. The generic rights are listed because
// entries meant for children can carry them unmapped.
const ACCESS_MASK kChangeRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_DELETE_CHILD |
                                  FILE_WRITE_ATTRIBUTES | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE |
                                  GENERIC_ALL | MAXIMUM_ALLOWED;

// The security functions used here allocate the descriptor themselves and leave the caller to
// release it with LocalFree.
struct LocalFreeDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
};
using LocalMemory = std::unique_ptr<void, LocalFreeDeleter>;

bool IsOneOf(PSID sid, const std::vector<PSID>& sids)
{
    for (PSID known : sids) {
        if (EqualSid(sid, known))
            return true;
    }
    return false;
}

// The user this program runs as, copied out of its token into `buffer`.
PSID CurrentUser(std::vector<BYTE>& buffer)
{
    HANDLE opened = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened))
        return nullptr;
    const CKernelHandle token(opened);
    DWORD size = 0;
    // Called without a buffer, this fails and only reports the size needed; a size still at zero
    // means that even this did not work.
    GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    buffer.assign(size, 0);
    if (size == 0 || !GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size))
        return nullptr;
    // The SID lies inside `buffer`, so the result is good only while the caller keeps that vector
    // unchanged.
    return reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
}

PSID WellKnown(WELL_KNOWN_SID_TYPE type, std::vector<BYTE>& buffer)
{
    DWORD size = SECURITY_MAX_SID_SIZE;
    buffer.assign(size, 0);
    return CreateWellKnownSid(type, nullptr, buffer.data(), &size) ? buffer.data() : nullptr;
}

}  // namespace

bool RestrictToAdministrators(const std::wstring& folder)
{
    PSECURITY_DESCRIPTOR made = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kRecordFolderSecurity, SDDL_REVISION_1, &made,
                                                              nullptr))
        return false;
    // `dacl` and `owner` below point into this block, so it has to live until both calls that set
    // them have returned.
    const LocalMemory descriptor(made);
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    PSID owner = nullptr;
    if (!GetSecurityDescriptorDacl(made, &present, &dacl, &defaulted) ||
        !GetSecurityDescriptorOwner(made, &owner, &defaulted))
        return false;
    std::wstring path = folder;
    // Only the list is passed here, not the descriptor's control flags, so the "P" of the text
    // must be repeated as PROTECTED_DACL_SECURITY_INFORMATION; without it the entries of the
    // parent folder would still be inherited.
    if (SetNamedSecurityInfoW(&path[0], SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              dacl, nullptr) != ERROR_SUCCESS)
        return false;
    // An administrator's token may make the administrators the owner; where it may not, the
    // administrator who ran the installation stays the owner, which the check trusts as well.
    SetNamedSecurityInfoW(&path[0], SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, owner, nullptr, nullptr, nullptr);
    return true;
}

bool OnlyAdministratorsMayChange(const std::wstring& folder)
{
    PSECURITY_DESCRIPTOR read = nullptr;
    if (GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, nullptr, nullptr, &read) != ERROR_SUCCESS)
        return false;
    const LocalMemory descriptor(read);
    std::vector<BYTE> system;
    std::vector<BYTE> administrators;
    std::vector<BYTE> user;
    const std::vector<PSID> trusted = {WellKnown(WinLocalSystemSid, system),
                                       WellKnown(WinBuiltinAdministratorsSid, administrators),
                                       CurrentUser(user)};
    // A SID that could not be made would reach EqualSid as null, so the answer is no before any
    // comparison.
    for (PSID sid : trusted) {
        if (sid == nullptr)
            return false;
    }
    return OnlyTrustedMayChange(read, trusted);
}

bool OnlyTrustedMayChange(PSECURITY_DESCRIPTOR descriptor, const std::vector<PSID>& trusted)
{
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    PSID owner = nullptr;
    // A missing or null access list grants everyone full access, hence the refusal. A list with no
    // entries grants nothing and passes.
    if (!GetSecurityDescriptorOwner(descriptor, &owner, &defaulted) || owner == nullptr || !IsOneOf(owner, trusted) ||
        !GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present || dacl == nullptr)
        return false;
    std::vector<BYTE> creator;
    std::vector<PSID> allowed = trusted;
    // Added only after the owner was tested against `trusted`, so Creator Owner is accepted in
    // entries but not as the folder's owner.
    if (PSID creatorOwner = WellKnown(WinCreatorOwnerSid, creator))
        allowed.push_back(creatorOwner);
    for (DWORD index = 0; index < dacl->AceCount; ++index) {
        void* entry = nullptr;
        if (!GetAce(dacl, index, &entry))
            return false;
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        // These entries take rights away or only log their use, so they cannot let anyone in.
        if (header->AceType == ACCESS_DENIED_ACE_TYPE || header->AceType == SYSTEM_AUDIT_ACE_TYPE)
            continue;
        // Every other kind of entry grants something; only the plain one can be read here.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE)
            return false;
        const auto* allow = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        PSID sid = const_cast<DWORD*>(&allow->SidStart);
        // An entry for other users with mask 0x1200a9 shares no bit with kChangeRights and passes;
        // with FILE_WRITE_DATA added it is 0x1200ab, the test yields 0x2 and the folder is
        // refused.
        if ((allow->Mask & kChangeRights) != 0 && !IsOneOf(sid, allowed))
            return false;
    }
    return true;
}
