#include "launcher/engine/LauncherConfiguration.h"

#include "launcher/engine/LauncherConfigurationKeys.h"

namespace {

// Names are separated by U+0020 only: a tab or a comma belongs to the name.
std::vector<std::wstring> SplitAtBlanks(const std::wstring& text)
{
    std::vector<std::wstring> names;
    size_t start = text.find_first_not_of(L' ');
    while (start != std::wstring::npos) {
        size_t end = text.find(L' ', start);
        names.push_back(text.substr(start, end - start));
        start = end == std::wstring::npos ? end : text.find_first_not_of(L' ', end);
    }
    return names;
}

}

bool ReadLauncherConfiguration(const PropertyMap& map, std::wstring& messagesFile,
                               std::vector<LanguageEntry>& languages)
{
    messagesFile = map.Get(L"MessagesFile");
    bool complete = true;
    for (const std::wstring& name : SplitAtBlanks(map.Get(L"Languages"))) {
        LanguageEntry entry;
        entry.Name = name;
        // Each file the keys' table names for a language must be given.
        for (const LauncherConfigurationKey& key : LauncherConfigurationKeys()) {
            if (key.LanguageFile == nullptr)
                continue;
            entry.*key.LanguageFile = map.Get(LanguageKeyName(key, name));
            complete = complete && !(entry.*key.LanguageFile).empty();
        }
        languages.push_back(entry);
    }
    return complete && !messagesFile.empty() && !languages.empty();
}
