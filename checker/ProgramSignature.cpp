/*
 * Judges the embedded signature of a program file in two ways: by the system's verdict on the file
 * and by separate checks of the signature's own data. The signer's record and certificate are read
 * first, then WinVerifyTrust is asked, and a digest that does not match ends the work there.
 * Otherwise the digest algorithm, purpose, validity and chain are checked in turn and their
 * findings joined into one text. The time of signing is settled before the validity and chain
 * checks, because both are made for that moment. The system's verdict is worded only if those
 * checks found nothing.
 */
#include "checker/ProgramSignature.h"

#include <windows.h>

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <cstring>
#include <vector>

#include "checker/CryptHandles.h"
#include "checker/SignatureTimestamp.h"

namespace {

// Certificate and message encoding together, as the certificate functions below take both in one
// value.
const DWORD kEncoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;

// The signature of a program file as its own data gives it.
struct EmbeddedSignature {
    CCertificateStore Store;
    CCryptMessage Message;
    // Raw bytes instead of a plain structure, because the issuer, serial number and algorithm that
    // the record points to lie behind it in the same block. Empty means that the signer could not
    // be read.
    std::vector<BYTE> SignerBuffer;  // holds a CMSG_SIGNER_INFO
    CCertificateContext Certificate;

    // Call it only while SignerBuffer is filled. The reference and the pointers in it end with the
    // buffer or its next resize.
    const CMSG_SIGNER_INFO& Signer() const { return *reinterpret_cast<const CMSG_SIGNER_INFO*>(SignerBuffer.data()); }
};

// False means that no embedded signature could be opened. True promises only that there is one:
// SignerBuffer or Certificate may still be empty, which the caller has to test.
bool ReadSignature(const std::wstring& path, EmbeddedSignature& signature)
{
    DWORD encoding = 0;
    DWORD contentType = 0;
    DWORD formatType = 0;
    if (!CryptQueryObject(CERT_QUERY_OBJECT_FILE, path.c_str(), CERT_QUERY_CONTENT_FLAG_PKCS7_SIGNED_EMBED,
                          CERT_QUERY_FORMAT_FLAG_BINARY, 0, &encoding, &contentType, &formatType,
                          signature.Store.Receive(), signature.Message.Receive(), nullptr))
        return false;
    DWORD size = 0;
    // The first call, without a buffer, only asks for the size.
    if (!CryptMsgGetParam(signature.Message.Get(), CMSG_SIGNER_INFO_PARAM, 0, nullptr, &size) || size == 0)
        return true;
    signature.SignerBuffer.resize(size);
    if (!CryptMsgGetParam(signature.Message.Get(), CMSG_SIGNER_INFO_PARAM, 0, signature.SignerBuffer.data(), &size)) {
        // The buffer already has its full size here, so it is emptied to keep a failed read from
        // passing for a signer.
        signature.SignerBuffer.clear();
        return true;
    }
    // The signer names its certificate by issuer and serial number; the signature's own store holds it.
    CERT_INFO wanted = {};
    // Issuer and serial number are the only fields that CERT_FIND_SUBJECT_CERT compares, so the
    // rest can stay zero.
    wanted.Issuer = signature.Signer().Issuer;
    wanted.SerialNumber = signature.Signer().SerialNumber;
    signature.Certificate.Reset(
        CertFindCertificateInStore(signature.Store.Get(), kEncoding, 0, CERT_FIND_SUBJECT_CERT, &wanted, nullptr));
    return true;
}

std::wstring NameOf(PCCERT_CONTEXT certificate)
{
    const DWORD length = CertGetNameStringW(certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
    // The length counts the terminating zero, so 1 stands for an empty name; a name of five
    // letters gives 6, and the last line takes 5 of them.
    if (length <= 1)
        return std::wstring();
    std::vector<wchar_t> name(length);
    CertGetNameStringW(certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name.data(), length);
    return std::wstring(name.data(), length - 1);
}

std::wstring DateOf(const FILETIME& time)
{
    SYSTEMTIME parts{};
    FileTimeToSystemTime(&time, &parts);
    wchar_t text[16] = {};
    // The parts are in UTC, as no local time conversion is made. A date takes ten characters and
    // the zero, which fit in the 16.
    swprintf(text, 16, L"%04u-%02u-%02u", parts.wYear, parts.wMonth, parts.wDay);
    return text;
}

// What WinVerifyTrust says of the file, as Windows asks it before it runs a program from a medium:
// no user interface, and here no revocation check, which needs the network.
LONG TrustOf(const std::wstring& path)
{
    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof file;
    file.pcwszFilePath = path.c_str();
    WINTRUST_DATA data{};
    data.cbStruct = sizeof data;
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &file;
    // Verifying leaves state behind that `data` refers to. The second call, with the close action
    // and the same structure, frees it, so `result` is kept from the first.
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    // Keeps the check off the network: what would have to be fetched is taken from the local cache
    // only.
    data.dwProvFlags = WTD_CACHE_ONLY_URL_RETRIEVAL;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG result = WinVerifyTrust(nullptr, &action, &data);
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(nullptr, &action, &data);
    return result;
}

std::wstring SystemText(LONG code)
{
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the cast pointer, hence LocalFree below. Inserts are ignored because no arguments
    // are passed for them. A code without a message leaves `text` null.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = text ? text : L"";
    LocalFree(text);
    // System messages end in a full stop and a line break, which would break the sentence they are
    // put into. Code 5 becomes "Access is denied (0x00000005)" on an English system.
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ' || words.back() == L'.'))
        words.pop_back();
    wchar_t hex[16] = {};
    swprintf(hex, 16, L"0x%08lX", static_cast<unsigned long>(code));
    return (words.empty() ? std::wstring() : words + L" ") + L"(" + hex + L")";
}

// The digest algorithm of the signature, in words; `weak` for one Windows no longer trusts.
std::wstring DigestName(const char* oid, bool& weak)
{
    const struct {
        const char* Oid;
        const wchar_t* Name;
        bool Weak;
    } digests[] = {{szOID_OIWSEC_sha1, L"SHA-1", true},         {szOID_RSA_MD5, L"MD5", true},
                   {"2.16.840.1.101.3.4.2.1", L"SHA-256", false}, {"2.16.840.1.101.3.4.2.2", L"SHA-384", false},
                   {"2.16.840.1.101.3.4.2.3", L"SHA-512", false}};
    for (const auto& digest : digests) {
        if (std::strcmp(oid, digest.Oid) == 0) {
            weak = digest.Weak;
            return digest.Name;
        }
    }
    // An algorithm that is not in the table is shown by its OID and not counted as weak.
    weak = false;
    return std::wstring(oid, oid + std::strlen(oid));
}

// The purposes the certificate's extended key usage names, in words; `codeSigning` when code signing
// is among them or the certificate names none (then it serves every purpose).
std::wstring Purposes(PCCERT_CONTEXT certificate, bool& codeSigning)
{
    // Set first, so that both early returns leave it true for a certificate without the extension.
    codeSigning = true;
    DWORD size = 0;
    if (!CertGetEnhancedKeyUsage(certificate, CERT_FIND_EXT_ONLY_ENHKEY_USAGE_FLAG, nullptr, &size) || size == 0)
        return std::wstring();
    std::vector<BYTE> buffer(size);
    // The structure, its array and the OID strings all lie in `buffer`, which must outlive the
    // loop.
    auto* usage = reinterpret_cast<CERT_ENHKEY_USAGE*>(buffer.data());
    if (!CertGetEnhancedKeyUsage(certificate, CERT_FIND_EXT_ONLY_ENHKEY_USAGE_FLAG, usage, &size))
        return std::wstring();
    // From here on there is a list of purposes, so code signing has to be found in it.
    codeSigning = false;
    std::wstring names;
    for (DWORD index = 0; index < usage->cUsageIdentifier; ++index) {
        const char* oid = usage->rgpszUsageIdentifier[index];
        codeSigning = codeSigning || std::strcmp(oid, szOID_PKIX_KP_CODE_SIGNING) == 0;
        // Gives the purpose's display name; an OID that Windows does not know is listed as its
        // number.
        const CRYPT_OID_INFO* info = CryptFindOIDInfo(CRYPT_OID_INFO_OID_KEY, const_cast<char*>(oid),
                                                      CRYPT_ENHKEY_USAGE_OID_GROUP_ID);
        names += (names.empty() ? L"" : L", ") +
                 (info && info->pwszName ? std::wstring(info->pwszName) : std::wstring(oid, oid + std::strlen(oid)));
    }
    return names;
}

// Why the chain of `certificate` at `time` ends nowhere this system trusts, or breaks; empty when it
// is sound. `root` gets the name of its last certificate.
std::wstring ChainProblem(PCCERT_CONTEXT certificate, HCERTSTORE store, FILETIME time, std::wstring& root)
{
    CERT_CHAIN_PARA parameters{};
    parameters.cbSize = sizeof parameters;
    CCertificateChain chain;
    PCCERT_CHAIN_CONTEXT context = nullptr;
    // The chain is judged as of `time`, not today. `store` adds the certificates that came with
    // the signature, from which intermediate ones can be found.
    if (!CertGetCertificateChain(nullptr, certificate, &time, store, &parameters, 0, nullptr, &context))
        return L"its certificate's chain cannot be built: " + SystemText(static_cast<LONG>(GetLastError()));
    chain.Reset(context);
    const DWORD status = context->TrustStatus.dwErrorStatus;
    const CERT_SIMPLE_CHAIN* simple = context->cChain > 0 ? context->rgpChain[0] : nullptr;
    const DWORD elements = simple ? simple->cElement : 0;
    // The certificates run from the signer's at index 0 to the end of the chain; without any, the
    // signer's own stands in.
    const PCCERT_CONTEXT last = elements > 0 ? simple->rgpElement[elements - 1]->pCertContext : certificate;
    root = NameOf(last);
    const bool selfSigned =
        CertCompareCertificateName(kEncoding, &certificate->pCertInfo->Subject, &certificate->pCertInfo->Issuer) != FALSE;
    // Several status bits can be set at once and the first match gives the words, so the narrow
    // case comes before the general one. A lone certificate whose issuer is itself would otherwise
    // be reported as a chain ending in an unknown root.
    if ((status & CERT_TRUST_IS_UNTRUSTED_ROOT) && elements == 1 && selfSigned)
        return L"its certificate is self-signed, so no authority that Windows trusts vouches for it";
    if (status & CERT_TRUST_IS_UNTRUSTED_ROOT)
        return L"its certificate's chain ends in '" + root + L"', which is no root that this system trusts";
    // The chain stopped before a root here, so `root` is the last certificate found, the one whose
    // issuer is missing.
    if (status & CERT_TRUST_IS_PARTIAL_CHAIN)
        return L"its certificate's chain cannot be completed: neither the signature nor this system's stores hold "
               L"the certificate that issued '" + root + L"'";
    if (status & (CERT_TRUST_IS_NOT_SIGNATURE_VALID | CERT_TRUST_IS_CYCLIC))
        return L"a certificate of its chain has a signature that does not verify";
    if (status & CERT_TRUST_IS_REVOKED)
        return L"a certificate of its chain is revoked";
    // The signer's own certificate's time is judged by itself, with the timestamp in mind.
    for (DWORD index = 1; index < elements; ++index) {
        // The status of each certificate is read, because the chain's overall status would also
        // carry an expiry of the signer's own.
        if (simple->rgpElement[index]->TrustStatus.dwErrorStatus & CERT_TRUST_IS_NOT_TIME_VALID)
            return L"the certificate of '" + NameOf(simple->rgpElement[index]->pCertContext) +
                   L"' in its chain is not valid at the time of signing";
    }
    return std::wstring();
}

void AddProblem(std::wstring& problems, const std::wstring& problem)
{
    // Sound checks hand in an empty text, which must add no separator; "A" and then "B" give "A;
    // B".
    if (!problem.empty())
        problems += (problems.empty() ? L"" : L"; ") + problem;
}

}  // namespace

ProgramSignature VerifyProgramSignature(const std::wstring& path)
{
    ProgramSignature result;
    EmbeddedSignature signature;
    if (!ReadSignature(path, signature))
        return result;
    result.Signed = true;
    if (signature.Certificate)
        result.Signer = NameOf(signature.Certificate.Get());

    const LONG trust = TrustOf(path);
    // Comes before the other checks: once the contents differ, what the signature says no longer
    // applies to this file, so this is the only problem reported.
    if (trust == TRUST_E_BAD_DIGEST) {
        result.Changed = true;
        result.Problem = L"the file was changed after it was signed: its contents no longer match the signature's "
                         L"digest";
        return result;
    }
    // Everything below reads the signer's record and its certificate, so both must be there.
    if (signature.SignerBuffer.empty() || !signature.Certificate) {
        result.Problem = L"its signature names no certificate that it holds";
        return result;
    }
    const CMSG_SIGNER_INFO& signer = signature.Signer();
    const PCCERT_CONTEXT certificate = signature.Certificate.Get();

    std::wstring problems;
    bool weak = false;
    const std::wstring digest = DigestName(signer.HashAlgorithm.pszObjId, weak);
    if (weak)
        AddProblem(problems, L"it is signed with " + digest + L", which Windows no longer trusts for signing programs");
    bool codeSigning = true;
    const std::wstring purposes = Purposes(certificate, codeSigning);
    if (!codeSigning)
        AddProblem(problems, L"its certificate is not made for code signing (its purposes: " + purposes + L")");

    // Without a timestamp the signature holds only while the certificate does.
    FILETIME signedAt{};
    const bool timestamped = TimestampOf(signer, signedAt);
    result.Timestamped = timestamped;
    if (!timestamped)
        GetSystemTimeAsFileTime(&signedAt);
    const CERT_INFO& info = *certificate->pCertInfo;
    // Gives -1 before the validity period, 0 within it and 1 after it. A certificate that has
    // expired since, but was valid at the timestamp, gives 0 and is no problem.
    const LONG validity = CertVerifyTimeValidity(&signedAt, certificate->pCertInfo);
    if (validity > 0 && !timestamped)
        AddProblem(problems, L"its certificate expired on " + DateOf(info.NotAfter) +
                                 L", and the signature has no timestamp to show that it was made before");
    else if (validity < 0 && !timestamped)
        AddProblem(problems, L"its certificate is not valid before " + DateOf(info.NotBefore));
    else if (validity != 0)
        AddProblem(problems, L"it was timestamped on " + DateOf(signedAt) + L", when its certificate was not valid (" +
                                 DateOf(info.NotBefore) + L" to " + DateOf(info.NotAfter) + L")");

    std::wstring root;
    // An early return can leave `root` empty, but only together with a problem, and then the
    // details that use it are not written.
    AddProblem(problems, ChainProblem(certificate, signature.Store.Get(), signedAt, root));

    // Windows' own verdict, where it finds more than the checks above (Wine's checks the digest only).
    if (problems.empty() && trust != ERROR_SUCCESS)
        problems = L"Windows refuses it: " + SystemText(trust);
    result.Problem = problems;
    // Either Problem or Details is filled, never both.
    if (problems.empty())
        result.Details = digest + L", a certificate for code signing valid until " + DateOf(info.NotAfter) +
                         L" under the root '" + root + L"', " +
                         (timestamped ? L"timestamped on " + DateOf(signedAt)
                                      : std::wstring(L"without a timestamp (it holds until the certificate expires)"));
    return result;
}
