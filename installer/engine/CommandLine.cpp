/*
 * Cuts a command line into tokens and applies them one by one to a request that starts out with
 * its defaults. Later tokens can replace what earlier ones set, and a token with an unknown name
 * is passed over. ValueToken writes the form that CommandLineTokens reads back.
 */
#include "installer/engine/CommandLine.h"

#include "common/NumberConversion.h"

namespace {

void ApplyToken(const std::wstring& token, RunRequest& request)
{
    // Without '=' the whole token is the name and the value is empty, so a bare "log" changes
    // nothing.
    const size_t equals = token.find(L'=');
    const std::wstring name = token.substr(0, equals);
    const std::wstring value =
        equals == std::wstring::npos ? std::wstring() : token.substr(equals + 1);

    // Names are matched whole and by case; install, uninstall and quiet take effect whatever value
    // follows them.
    if (name == L"install")
        request.Mode = RunMode::Install;
    else if (name == L"uninstall")
        request.Mode = RunMode::Uninstall;
    else if (name == L"handle")
        request.Window = ParseUInt32(value, request.Window, 16);
    else if (name == L"messageid")
        request.Message = ParseUInt32(value, request.Message, 16);
    else if (name == L"applicationid")
        request.ApplicationId = ParseUInt32(value, request.ApplicationId, 16);
    else if (name == L"timeout")
        request.Timeout = ParseInt(value, request.Timeout);
    else if (name == L"quiet")
        request.Options.Quiet = true;
    else if (name == L"log" && !value.empty())
        request.Options.LogFile = value;
    else if (name == L"manual" && !value.empty())
        request.Options.Manual = value;
}

}  // namespace

RunRequest ParseCommandLine(const std::wstring& text)
{
    RunRequest request;
    for (const std::wstring& token : CommandLineTokens(text))
        ApplyToken(token, request);
    return request;
}

std::vector<std::wstring> CommandLineTokens(const std::wstring& text)
{
    std::vector<std::wstring> tokens;
    size_t start = 0;
    while (start < text.size()) {
        if (text[start] == L' ') {
            ++start;
            continue;
        }
        size_t end = text.find(L' ', start);
        bool quoted = false;
        // log="C:\my logs\a.txt" quiet gives the tokens log=C:\my logs\a.txt and quiet: the quotes
        // are dropped and the scan goes on behind the closing one.
        for (const std::wstring name : {L"log=", L"manual="}) {
            if (quoted || text.compare(start, name.size() + 1, name + L"\"") != 0)
                continue;
            const size_t open = start + name.size() + 1;
            const size_t close = text.find(L'"', open);
            // The closing quote must end the token. Otherwise the text is split at its blanks like
            // any other, with its quotes kept.
            if (close != std::wstring::npos && (close + 1 == text.size() || text[close + 1] == L' ')) {
                tokens.push_back(name + text.substr(open, close - open));
                start = close + 1;
                quoted = true;
            }
        }
        if (quoted)
            continue;
        if (end == std::wstring::npos)
            end = text.size();
        tokens.push_back(text.substr(start, end - start));
        start = end;
    }
    return tokens;
}

// Only log and manual are read back in the quoted form; under another name a value with a blank
// would be split.
std::wstring ValueToken(const std::wstring& name, const std::wstring& value)
{
    return value.find(L' ') == std::wstring::npos ? name + L"=" + value : name + L"=\"" + value + L"\"";
}
