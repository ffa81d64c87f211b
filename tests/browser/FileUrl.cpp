#include "tests/browser/FileUrl.h"

#include <cctype>

namespace leaftest {

std::string PercentDecoded(const std::string& text)
{
    std::string decoded;
    for (size_t at = 0; at < text.size(); ++at) {
        // Both digits are checked first because stoi throws when it finds none; an incomplete
        // escape is copied as it stands.
        if (text[at] == '%' && at + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[at + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[at + 2]))) {
            decoded += static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16));
            at += 2;
        } else {
            decoded += text[at];
        }
    }
    return decoded;
}

std::string PathOfFileUrl(const std::string& url)
{
    const std::string scheme = "file://";
    return url.compare(0, scheme.size(), scheme) == 0 ? PercentDecoded(url.substr(scheme.size())) : std::string();
}

}  // namespace leaftest
