#include "launcher/engine/LauncherConfiguration.h"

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

bool IsComplete(const LanguageEntry& entry)
{
    return !entry.LabelFile.empty() && !entry.SelectedLabelFile.empty() && !entry.DocumentFile.empty()
        && !entry.InstallerFile.empty();
}

}

bool ReadLauncherConfiguration(const PropertyMap& map, std::wstring& messagesFile,
                               std::vector<LanguageEntry>& languages)
{
    messagesFile = map.Get(L"MessagesFile");
    bool complete = true;
    for (const std::wstring& name : SplitAtBlanks(map.Get(L"Languages"))) {
        const std::wstring prefix = L"Languages_" + name;
        LanguageEntry entry{
            name, map.Get(prefix + L".LabelFile"), map.Get(prefix + L".SelectedLabelFile"),
            map.Get(prefix + L".DocumentFile"), map.Get(prefix + L".InstallerFile")};
        complete = complete && IsComplete(entry);
        languages.push_back(entry);
    }
    return complete && !messagesFile.empty() && !languages.empty();
}
