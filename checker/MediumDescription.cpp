#include "checker/MediumDescription.h"

#include <windows.h>

#include "checker/LocaleCodes.h"
#include "common/NumberConversion.h"
#include "common/PathHelpers.h"
#include "common/PropertyMap.h"
#include "common/ReadPropertiesFile.h"

namespace {

std::vector<std::wstring> Words(const std::wstring& text)
{
    std::vector<std::wstring> words;
    size_t start = text.find_first_not_of(L' ');
    while (start != std::wstring::npos) {
        const size_t end = text.find(L' ', start);
        words.push_back(text.substr(start, end - start));
        start = end == std::wstring::npos ? end : text.find_first_not_of(L' ', end);
    }
    return words;
}

// The shell opens a shortcut only by its .lnk, and the installer adds no extension.
std::wstring WithLinkExtension(const std::wstring& name)
{
    const std::wstring extension = ExtensionOf(name);
    return CompareStringOrdinal(extension.c_str(), -1, L".lnk", -1, TRUE) == CSTR_EQUAL ? name : name + L".lnk";
}

class CDescriptionReader {
public:
    CDescriptionReader(const PropertyMap& map, std::wstring& problem) : m_map(map), m_problem(problem) {}

    // The key's value; a missing or empty one is the problem when it is required.
    std::wstring Take(const std::wstring& key, const std::wstring& fallback = std::wstring(), bool required = true)
    {
        const std::wstring value = m_map.Get(key);
        if (!value.empty())
            return value;
        if (required && fallback.empty() && m_problem.empty())
            m_problem = key + L" is missing or empty";
        return fallback;
    }

    bool Failed() const { return !m_problem.empty(); }
    void Fail(const std::wstring& problem)
    {
        if (m_problem.empty())
            m_problem = problem;
    }

private:
    const PropertyMap& m_map;
    std::wstring& m_problem;
};

}  // namespace

bool ReadMediumDescription(const std::wstring& path, MediumDescription& description, std::wstring& problem)
{
    PropertyMap map;
    if (!ReadPropertiesFile(path, map)) {
        problem = L"cannot be read";
        return false;
    }
    CDescriptionReader reader(map, problem);
    description.CompanyName = reader.Take(L"CompanyName");
    description.ProductName = reader.Take(L"ProductName");
    description.ModelName = reader.Take(L"ModelName");
    description.Version = reader.Take(L"Version");
    if (!reader.Failed() && ParseInt(description.Version, 0) <= 0)
        reader.Fail(L"Version is not a whole number greater than 0: '" + description.Version + L"'");
    description.StartDocument = reader.Take(L"StartDocument", L"index.html");
    const auto codes = LocaleCodes();
    for (const std::wstring& name : Words(reader.Take(L"Languages"))) {
        const std::wstring prefix = L"Languages_" + name;
        DescribedLanguage language;
        language.Name = name;
        language.DisplayName = reader.Take(prefix + L".DisplayName", name);
        language.ManualName = reader.Take(prefix + L".ManualName");
        language.FolderName = reader.Take(prefix + L".FolderName");
        language.ShortcutName = WithLinkExtension(reader.Take(prefix + L".ShortcutName"));
        language.Codes = Words(reader.Take(prefix + L".Codes", std::wstring(), false));
        // A twin for a code no locale reports would never be read.
        for (const std::wstring& code : language.Codes) {
            if (!codes.count(code))
                reader.Fail(prefix + L".Codes: '" + code + L"' is not a code any locale of this system reports (see "
                                     L"docs/keys.md)");
        }
        description.Languages.push_back(language);
    }
    if (!reader.Failed() && description.Languages.empty())
        reader.Fail(L"Languages lists no language");
    const std::wstring folder = ParentPath(path);
    const struct {
        const wchar_t* Key;
        std::wstring& Path;
    } pictures[] = {{L"BackgroundFile", description.BackgroundFile},
                    {L"InstallArtFile", description.InstallArtFile},
                    {L"UninstallArtFile", description.UninstallArtFile}};
    for (const auto& picture : pictures) {
        const std::wstring value = reader.Take(picture.Key, std::wstring(), false);
        if (value.empty())
            continue;
        picture.Path = CombinePath(folder, value);
        if (!FileExists(picture.Path))
            reader.Fail(std::wstring(picture.Key) + L" '" + value + L"' does not exist");
    }
    return !reader.Failed();
}
