#include "checker/MediumDescription.h"

#include <windows.h>

#include "checker/LocaleCodes.h"
#include "checker/PlainNameProblem.h"
#include "common/NumberConversion.h"
#include "common/PathHelpers.h"
#include "common/PropertyMap.h"
#include "common/ReadPropertiesFile.h"
#include "installer/engine/InstallerPathRules.h"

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

    // Fails with `key`, its value and `problem` when `problem` is not empty.
    void FailIf(const std::wstring& key, const std::wstring& value, const std::wstring& problem,
                const std::wstring& role)
    {
        if (!value.empty() && !problem.empty())
            Fail(key + L" '" + value + L"' " + problem + L": " + role);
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
    // Every name below goes into a path, on the medium or on the user's PC: each must stay in its
    // folder, so that neither the assembly nor the installation writes or reads elsewhere.
    CDescriptionReader reader(map, problem);
    const struct {
        const wchar_t* Key;
        std::wstring& Value;
    } recordNames[] = {{L"CompanyName", description.CompanyName},
                       {L"ProductName", description.ProductName},
                       {L"ModelName", description.ModelName}};
    for (const auto& name : recordNames) {
        name.Value = reader.Take(name.Key);
        reader.FailIf(name.Key, name.Value, RecordNameProblem(name.Value), L"the installer refuses it");
    }
    description.Version = reader.Take(L"Version");
    if (!reader.Failed() && ParseInt(description.Version, 0) <= 0)
        reader.Fail(L"Version is not a whole number greater than 0: '" + description.Version + L"'");
    description.StartDocument = reader.Take(L"StartDocument", L"index.html");
    reader.FailIf(L"StartDocument", description.StartDocument, PlainRelativePathProblem(description.StartDocument),
                  L"it names a file in each manual's folder");
    const auto codes = LocaleCodes();
    for (const std::wstring& name : Words(reader.Take(L"Languages"))) {
        reader.FailIf(L"Languages: the language", name, PlainNameProblem(name),
                      L"a language's name is the name of its folders and files on the medium, such as "
                      L"Manual\\<name>");
        const std::wstring prefix = L"Languages_" + name;
        DescribedLanguage language;
        language.Name = name;
        language.DisplayName = reader.Take(prefix + L".DisplayName", name);
        language.ManualName = reader.Take(prefix + L".ManualName");
        language.FolderName = reader.Take(prefix + L".FolderName");
        reader.FailIf(prefix + L".FolderName", language.FolderName, PlainRelativePathProblem(language.FolderName),
                      L"it is the installed manual's folder below the user's Documents");
        language.ShortcutName = WithLinkExtension(reader.Take(prefix + L".ShortcutName"));
        reader.FailIf(prefix + L".ShortcutName", language.ShortcutName, ShortcutNameProblem(language.ShortcutName),
                      L"the installer refuses it");
        language.Codes = Words(reader.Take(prefix + L".Codes", std::wstring(), false));
        // A twin for a code no locale reports would never be read.
        for (const std::wstring& code : language.Codes) {
            if (ReadersOfCode(codes, code) == nullptr)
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
