/*
 * Loads what the launcher's window and actions work with: languages, background name and
 * translated messages. The configuration comes first because it names the messages file, and that
 * name is resolved against the program file's folder.
 */
#include "launcher/engine/Launcher.h"

#include "common/LocalizedPropertiesPath.h"
#include "common/PathHelpers.h"
#include "common/ProgramPath.h"
#include "common/PropertyMap.h"
#include "common/ReadPropertiesFile.h"
#include "launcher/engine/LauncherConfiguration.h"
#include "launcher/engine/LauncherConfigurationKeys.h"

CLauncher::CLauncher() : m_modulePath(ProgramPath())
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

    // Not part of the result below, so a configuration without this optional key still loads.
    m_backgroundFile = configuration.Get(kBackgroundFileKey);
    // Appends to m_languages without clearing it, so a second load would list each language twice.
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
    if (m_callback)
        m_callback->ShowMessage(Translate(text), Translate(caption), type);
}
