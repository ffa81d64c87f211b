#include "installer/engine/CommandLine.h"

#include "common/NumberConversion.h"

namespace {

void ApplyToken(const std::wstring& token, RunMode& mode, uint32_t& window, uint32_t& message,
                uint32_t& applicationId, int32_t& timeout, RunOptions& options)
{
    const size_t equals = token.find(L'=');
    const std::wstring name = token.substr(0, equals);
    const std::wstring value =
        equals == std::wstring::npos ? std::wstring() : token.substr(equals + 1);

    if (name == L"install")
        mode = RunMode::Install;
    else if (name == L"uninstall")
        mode = RunMode::Uninstall;
    else if (name == L"handle")
        window = ParseUInt32(value, window, 16);
    else if (name == L"messageid")
        message = ParseUInt32(value, message, 16);
    else if (name == L"applicationid")
        applicationId = ParseUInt32(value, applicationId, 16);
    else if (name == L"timeout")
        timeout = ParseInt(value, timeout);
    else if (name == L"quiet")
        options.Quiet = true;
    else if (name == L"log" && !value.empty())
        options.LogFile = value;
}

}  // namespace

bool ParseCommandLine(const std::wstring& text, RunMode& mode, uint32_t& window, uint32_t& message,
                      uint32_t& applicationId, int32_t& timeout, RunOptions& options)
{
    size_t start = 0;
    while (start < text.size()) {
        if (text[start] == L' ') {
            ++start;
            continue;
        }
        size_t end = text.find(L' ', start);
        if (end == std::wstring::npos)
            end = text.size();
        ApplyToken(text.substr(start, end - start), mode, window, message, applicationId, timeout, options);
        start = end;
    }
    return mode != RunMode::None;
}
