// Every local link of the demonstration manuals, once installed by the real programs, leads to a
// file that the installation put into the same manual folder: a page with a broken link, a
// picture or style sheet left out of the medium, or a link out of the manual fails here.
#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <string>
#include <vector>

#include "common/PathHelpers.h"
#include "tests/browser/FileUrl.h"
#include "tests/browser/InstalledDemo.h"
#include "tests/driver/FileSystem.h"

namespace {

const std::vector<std::wstring> kLanguages = {L"English", L"German", L"Japanese"};

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(towlower(c));
    return text;
}

// The addresses a page or style sheet refers to: href and src attributes, CSS url(...).
std::vector<std::string> References(const std::wstring& extension, const std::string& text)
{
    static const std::regex attribute(R"re((?:^|[\s<])(?:href|src)\s*=\s*(?:"([^"]*)"|'([^']*)'))re",
                                      std::regex::icase);
    static const std::regex cssUrl(R"re(url\(\s*(?:"([^"]*)"|'([^']*)'|([^)'"\s]+))\s*\))re", std::regex::icase);
    std::vector<std::string> found;
    const std::regex& pattern = extension == L".css" ? cssUrl : attribute;
    for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end; ++match) {
        for (size_t group = 1; group < match->size(); ++group) {
            if ((*match)[group].matched)
                found.push_back((*match)[group].str());
        }
    }
    return found;
}

// The file a local reference of a file in `folder` (relative to the manual) names, as a path
// relative to the manual; empty when it leaves the manual. Other addresses (with a scheme, or only
// a place in the same page) are no local reference: `local` is false for them.
std::wstring Resolve(const std::wstring& folder, const std::string& reference, bool& local)
{
    static const std::regex scheme(R"(^[A-Za-z][A-Za-z0-9+.-]*:)");
    std::string path = reference.substr(0, reference.find_first_of("?#"));
    local = !path.empty() && !std::regex_search(reference, scheme);
    if (!local)
        return std::wstring();
    // A path from the root names no file of the manual on any drive it is installed on.
    if (path[0] == '/')
        return std::wstring();
    std::vector<std::wstring> parts;
    std::wstring whole = folder + L"\\" + leaftest::FromUtf8(leaftest::PercentDecoded(path));
    for (size_t start = 0; start <= whole.size();) {
        const size_t end = whole.find_first_of(L"\\/", start);
        const std::wstring part = whole.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (part == L"..") {
            if (parts.empty())
                return std::wstring();
            parts.pop_back();
        } else if (!part.empty() && part != L".") {
            parts.push_back(part);
        }
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    std::wstring resolved;
    for (const std::wstring& part : parts)
        resolved += (resolved.empty() ? L"" : L"\\") + part;
    return resolved;
}

}  // namespace

TEST(InstalledManualLinks, EveryLocalHrefAndSrcLeadsToAnInstalledFileOfTheSameManual)
{
    const CInstalledDemo demo(kLanguages);
    ASSERT_TRUE(demo.Installed());
    for (const std::wstring& language : kLanguages) {
        const std::wstring manual = demo.ManualFolder(language);
        int references = 0;
        leaftest::WalkTree(manual, [&](const std::wstring& relative, const WIN32_FIND_DATAW& found) {
            const std::wstring extension = Lower(ExtensionOf(relative));
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ||
                (extension != L".html" && extension != L".htm" && extension != L".css"))
                return;
            std::string text;
            ASSERT_TRUE(leaftest::ReadBytes(CombinePath(manual, relative), text));
            const size_t slash = relative.rfind(L'\\');
            const std::wstring folder = slash == std::wstring::npos ? L"" : relative.substr(0, slash);
            for (const std::string& reference : References(extension, text)) {
                bool local = false;
                const std::wstring target = Resolve(folder, reference, local);
                if (!local)
                    continue;
                ++references;
                EXPECT_TRUE(!target.empty() && FileExists(CombinePath(manual, target)))
                    << testing::PrintToString(language + L"\\" + relative) << " refers to \"" << reference
                    << "\", which is no installed file of its manual";
            }
        });
        // A pattern that found nothing would pass any manual.
        EXPECT_GT(references, 0) << testing::PrintToString(language);
    }
}
