// release_trust_root add|remove CERTIFICATE: puts the DER certificate file into, or takes it out
// of, the current user's trusted roots of the Wine prefix the release tests run in, as a
// publisher's certificate authority is trusted on its users' PCs. Exit code 0 when done.
#include <windows.h>

#include <wincrypt.h>

#include <string>
#include <vector>

#include "common/KernelHandle.h"

namespace {

bool ReadFileBytes(const wchar_t* path, std::vector<BYTE>& bytes)
{
    const CKernelHandle file(
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file.IsValid() || !GetFileSizeEx(file.Get(), &size) || size.QuadPart > 1024 * 1024)
        return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    return ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size();
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    std::vector<BYTE> certificate;
    if (argc != 3 || !ReadFileBytes(argv[2], certificate))
        return 2;
    const std::wstring action = argv[1];
    const HCERTSTORE roots = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    if (roots == nullptr)
        return 1;
    bool done = false;
    if (action == L"add") {
        done = CertAddEncodedCertificateToStore(roots, X509_ASN_ENCODING, certificate.data(),
                                                static_cast<DWORD>(certificate.size()), CERT_STORE_ADD_REPLACE_EXISTING,
                                                nullptr) != FALSE;
    } else if (action == L"remove") {
        const PCCERT_CONTEXT wanted =
            CertCreateCertificateContext(X509_ASN_ENCODING, certificate.data(), static_cast<DWORD>(certificate.size()));
        const PCCERT_CONTEXT found =
            wanted ? CertFindCertificateInStore(roots, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, wanted, nullptr) : nullptr;
        // CertDeleteCertificateFromStore frees the context it is given.
        done = found == nullptr || CertDeleteCertificateFromStore(found) != FALSE;
        if (wanted)
            CertFreeCertificateContext(wanted);
    }
    CertCloseStore(roots, 0);
    return done ? 0 : 1;
}
