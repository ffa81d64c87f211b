#include "launcher/Launcher.h"

#include "common/PathHelpers.h"
#include "common/PropertiesFile.h"
#include "common/PropertyMap.h"

namespace {

std::wstring RunningProgramPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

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

CLauncher::CLauncher() : m_modulePath(RunningProgramPath())
{
}

CLauncher::CLauncher(const std::wstring& modulePath) : m_modulePath(modulePath)
{
}

bool CLauncher::Load()
{
    return LoadConfiguration() && LoadMessages();
}

bool CLauncher::LoadConfiguration()
{
    PropertyMap configuration;
    std::wstring path = LocalizedPropertiesPath(ParentPath(m_modulePath), L"Configuration\\Leafrun.properties");
    if (!ReadPropertiesFile(path, configuration))
        return false;

    m_messagesFile = configuration.Get(L"MessagesFile");
    bool complete = true;
    for (const std::wstring& name : SplitAtBlanks(configuration.Get(L"Languages"))) {
        const std::wstring prefix = L"Languages_" + name;
        LanguageEntry entry{
            name, configuration.Get(prefix + L".LabelFile"), configuration.Get(prefix + L".SelectedLabelFile"),
            configuration.Get(prefix + L".DocumentFile"), configuration.Get(prefix + L".InstallerFile")};
        complete = complete && IsComplete(entry);
        m_languages.push_back(entry);
    }
    return complete && !m_messagesFile.empty() && !m_languages.empty();
}

bool CLauncher::LoadMessages()
{
    return m_catalog.Load(ResolvePath(m_messagesFile));
}

std::wstring CLauncher::ResolvePath(const std::wstring& file) const
{
    return CombinePath(ParentPath(m_modulePath), file);
}

void CLauncher::Show(const wchar_t* text, const wchar_t* caption, unsigned int type)
{
    if (m_callback)
        m_callback->ShowMessage(Translate(text), Translate(caption), type);
}
