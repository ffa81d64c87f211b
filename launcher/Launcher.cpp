/*
 * Reads the launcher's configuration and message catalog and shows translated messages through a
 * callback. Both files are looked for from the folder of the program file whose path the
 * constructor stores, not from the current directory.
 */
#include "launcher/Launcher.h"

#include "common/PathHelpers.h"
#include "common/PropertiesFile.h"
#include "common/PropertyMap.h"
#include "launcher/LauncherConfiguration.h"

namespace {

std::wstring RunningProgramPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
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
    // The order matters: LoadMessages needs the m_messagesFile that LoadConfiguration reads, and
    // is skipped when that fails.
    return LoadConfiguration() && LoadMessages();
}

bool CLauncher::LoadConfiguration()
{
    PropertyMap configuration;
    std::wstring path = LocalizedPropertiesPath(ParentPath(m_modulePath), L"Configuration\\Leafrun.properties");
    if (!ReadPropertiesFile(path, configuration))
        return false;

    return ReadLauncherConfiguration(configuration, m_messagesFile, m_languages);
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
    // Without a callback the message is dropped.
    if (m_callback)
        m_callback->ShowMessage(Translate(text), Translate(caption), type);
}
