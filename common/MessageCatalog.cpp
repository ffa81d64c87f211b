/*
 * Serves translations from a PropertyMap that Load adds to without clearing, so a later file
 * replaces repeated keys.
 */
#include "common/MessageCatalog.h"

#include "common/ReadPropertiesFile.h"

bool CMessageCatalog::Load(const std::wstring& path)
{
    return ReadPropertiesFile(path, m_messages);
}

std::wstring CMessageCatalog::Translate(const std::wstring& text) const
{
    std::wstring translation;
    return m_messages.Find(text, translation) ? translation : text;
}
