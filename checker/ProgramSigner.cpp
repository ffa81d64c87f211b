/*
 * Reads who signed a program file, without judging whether the signature holds. The embedded
 * signature is opened as a certificate store and a message; the message gives the signer's issuer
 * and serial number, and these find the certificate in the store whose display name is returned. A
 * step that fails ends the reading with what is known so far.
 */
#include "checker/ProgramSigner.h"

#include <windows.h>

#include <wincrypt.h>

#include <vector>

#include "common/UniqueHandle.h"

namespace {

struct CCertificateStoreTraits : CNullHandleTraits<HCERTSTORE> {
    // Flag 0 lets certificate contexts that are still held outlive the closed store.
    static void Close(Handle handle) { CertCloseStore(handle, 0); }
};
struct CCryptMessageTraits : CNullHandleTraits<HCRYPTMSG> {
    static void Close(Handle handle) { CryptMsgClose(handle); }
};
struct CCertificateContextTraits : CNullHandleTraits<PCCERT_CONTEXT> {
    static void Close(Handle handle) { CertFreeCertificateContext(handle); }
};

using CCertificateStore = CUniqueHandle<CCertificateStoreTraits>;
using CCryptMessage = CUniqueHandle<CCryptMessageTraits>;
using CCertificateContext = CUniqueHandle<CCertificateContextTraits>;

}  // namespace

ProgramSigner ReadProgramSigner(const std::wstring& path)
{
    ProgramSigner signer;
    DWORD encoding = 0;
    DWORD contentType = 0;
    DWORD formatType = 0;
    CCertificateStore store;
    CCryptMessage message;
    if (!CryptQueryObject(CERT_QUERY_OBJECT_FILE, path.c_str(), CERT_QUERY_CONTENT_FLAG_PKCS7_SIGNED_EMBED,
                          CERT_QUERY_FORMAT_FLAG_BINARY, 0, &encoding, &contentType, &formatType,
                          store.Receive(), message.Receive(), nullptr))
        return signer;
    // Set before the certificate is looked for, so a signature whose signer cannot be read gives
    // Signed with an empty Name.
    signer.Signed = true;

    // The signer names its certificate by issuer and serial number; the signature's own store holds it.
    DWORD size = 0;
    if (!CryptMsgGetParam(message.Get(), CMSG_SIGNER_INFO_PARAM, 0, nullptr, &size) || size == 0)
        return signer;
    std::vector<BYTE> buffer(size);
    if (!CryptMsgGetParam(message.Get(), CMSG_SIGNER_INFO_PARAM, 0, buffer.data(), &size))
        return signer;
    // The issuer and serial number copied below still point into `buffer`, so it must live until
    // the search is done.
    const auto* info = reinterpret_cast<const CMSG_SIGNER_INFO*>(buffer.data());
    CERT_INFO wanted = {};
    wanted.Issuer = info->Issuer;
    wanted.SerialNumber = info->SerialNumber;
    const CCertificateContext certificate(
        CertFindCertificateInStore(store.Get(), encoding, 0, CERT_FIND_SUBJECT_CERT, &wanted, nullptr));
    if (!certificate)
        return signer;
    const DWORD length = CertGetNameStringW(certificate.Get(), CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
    // The terminating zero is counted, so a length of 1 is an empty name.
    if (length <= 1)
        return signer;
    std::vector<wchar_t> name(length);
    CertGetNameStringW(certificate.Get(), CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name.data(), length);
    signer.Name.assign(name.data(), length - 1);
    return signer;
}
