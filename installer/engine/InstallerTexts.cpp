/*
 * Expands the header's text list into a vector that is built on first use.
 */
#include "installer/engine/InstallerTexts.h"

const std::vector<std::wstring>& InstallerTexts()
{
#define LEAF_LIST_TEXT(name, text) InstallerText::name,
    static const std::vector<std::wstring> texts = {LEAF_INSTALLER_TEXTS(LEAF_LIST_TEXT)};
#undef LEAF_LIST_TEXT
    return texts;
}
