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
    for (const std::wstring& token : CommandLineTokens(text))
        ApplyToken(token, mode, window, message, applicationId, timeout, options);
    return mode != RunMode::None;
}

std::vector<std::wstring> CommandLineTokens(const std::wstring& text)
{
    const std::wstring quotedLog = L"log=\"";
    std::vector<std::wstring> tokens;
    size_t start = 0;
    while (start < text.size()) {
        if (text[start] == L' ') {
            ++start;
            continue;
        }
        size_t end = text.find(L' ', start);
        if (text.compare(start, quotedLog.size(), quotedLog) == 0) {
            const size_t close = text.find(L'"', start + quotedLog.size());
            if (close != std::wstring::npos && (close + 1 == text.size() || text[close + 1] == L' ')) {
                tokens.push_back(L"log=" + text.substr(start + quotedLog.size(), close - start - quotedLog.size()));
                start = close + 1;
                continue;
            }
        }
        if (end == std::wstring::npos)
            end = text.size();
        tokens.push_back(text.substr(start, end - start));
        start = end;
    }
    return tokens;
}

std::wstring LogToken(const std::wstring& file)
{
    return file.find(L' ') == std::wstring::npos ? L"log=" + file : L"log=\"" + file + L"\"";
}
