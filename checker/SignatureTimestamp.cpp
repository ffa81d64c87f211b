#include "checker/SignatureTimestamp.h"

#include <cstring>
#include <string>
#include <vector>


namespace {

const DWORD kEncoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;

// One DER element at `at` of `data`: its tag, and where its contents start and end.
struct DerElement {
    BYTE Tag = 0;
    size_t Start = 0;
    size_t End = 0;
};

bool ReadElement(const std::vector<BYTE>& data, size_t at, size_t limit, DerElement& element)
{
    if (at + 2 > limit)
        return false;
    element.Tag = data[at];
    size_t length = data[at + 1];
    size_t start = at + 2;
    if (length & 0x80) {
        const size_t bytes = length & 0x7F;
        if (bytes == 0 || bytes > 4 || start + bytes > limit)
            return false;
        length = 0;
        for (size_t index = 0; index < bytes; ++index)
            length = (length << 8) | data[start + index];
        start += bytes;
    }
    if (length > limit - start)
        return false;
    element.Start = start;
    element.End = start + length;
    return true;
}

// "YYYYMMDDHHMMSS" with optional fractions, then "Z".
bool ParseGeneralizedTime(const std::string& text, FILETIME& time)
{
    if (text.size() < 15 || text.back() != 'Z')
        return false;
    for (size_t index = 0; index < 14; ++index) {
        if (text[index] < '0' || text[index] > '9')
            return false;
    }
    const auto number = [&](size_t at, size_t digits) {
        return static_cast<WORD>(std::stoi(text.substr(at, digits)));
    };
    SYSTEMTIME parts{};
    parts.wYear = number(0, 4);
    parts.wMonth = number(4, 2);
    parts.wDay = number(6, 2);
    parts.wHour = number(8, 2);
    parts.wMinute = number(10, 2);
    parts.wSecond = number(12, 2);
    return SystemTimeToFileTime(&parts, &time) != FALSE;
}

// The child of the element `parent` at `index` (from 0), its tag checked.
bool ChildOf(const std::vector<BYTE>& data, const DerElement& parent, int index, BYTE tag, DerElement& child)
{
    size_t at = parent.Start;
    for (int position = 0; position <= index; ++position) {
        if (!ReadElement(data, at, parent.End, child))
            return false;
        at = child.End;
    }
    return child.Tag == tag;
}

// The genTime of the TSTInfo that an RFC 3161 token holds: ContentInfo { type, [0] SignedData {
// version, digestAlgorithms, encapContentInfo { type, [0] OCTET STRING { TSTInfo { version, policy,
// messageImprint, serialNumber, genTime, ... } } } } }. Walked here, as the crypto API's decoders
// differ in what they give of a content that is not plain data.
bool TokenTime(const CRYPT_ATTR_BLOB& token, FILETIME& time)
{
    const std::vector<BYTE> data(token.pbData, token.pbData + token.cbData);
    DerElement whole;
    DerElement element;
    if (!ReadElement(data, 0, data.size(), whole) || whole.Tag != 0x30)
        return false;
    const struct {
        int Index;
        BYTE Tag;
    } path[] = {{1, 0xA0}, {0, 0x30}, {2, 0x30}, {1, 0xA0}, {0, 0x04}, {0, 0x30}, {4, 0x18}};
    for (const auto& step : path) {
        if (!ChildOf(data, whole, step.Index, step.Tag, element))
            return false;
        whole = element;
    }
    return ParseGeneralizedTime(std::string(data.begin() + element.Start, data.begin() + element.End), time);
}

// The signing time among the authenticated attributes of an Authenticode countersignature.
bool CountersignatureTime(const CRYPT_ATTR_BLOB& encoded, FILETIME& time)
{
    DWORD size = 0;
    if (!CryptDecodeObject(kEncoding, PKCS7_SIGNER_INFO, encoded.pbData, encoded.cbData, 0, nullptr, &size))
        return false;
    std::vector<BYTE> buffer(size);
    if (!CryptDecodeObject(kEncoding, PKCS7_SIGNER_INFO, encoded.pbData, encoded.cbData, 0, buffer.data(), &size))
        return false;
    const auto* countersigner = reinterpret_cast<const CMSG_SIGNER_INFO*>(buffer.data());
    for (DWORD index = 0; index < countersigner->AuthAttrs.cAttr; ++index) {
        const CRYPT_ATTRIBUTE& attribute = countersigner->AuthAttrs.rgAttr[index];
        DWORD timeSize = sizeof time;
        if (std::strcmp(attribute.pszObjId, szOID_RSA_signingTime) == 0 && attribute.cValue == 1 &&
            CryptDecodeObject(kEncoding, szOID_RSA_signingTime, attribute.rgValue[0].pbData,
                              attribute.rgValue[0].cbData, 0, &time, &timeSize))
            return true;
    }
    return false;
}

}  // namespace

bool TimestampOf(const CMSG_SIGNER_INFO& signer, FILETIME& time)
{
    for (DWORD index = 0; index < signer.UnauthAttrs.cAttr; ++index) {
        const CRYPT_ATTRIBUTE& attribute = signer.UnauthAttrs.rgAttr[index];
        if (attribute.cValue != 1)
            continue;
        if (std::strcmp(attribute.pszObjId, szOID_RFC3161_counterSign) == 0 && TokenTime(attribute.rgValue[0], time))
            return true;
        if (std::strcmp(attribute.pszObjId, szOID_RSA_counterSign) == 0 &&
            CountersignatureTime(attribute.rgValue[0], time))
            return true;
    }
    return false;
}
