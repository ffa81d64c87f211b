/*
 * Expands the header's macro into a list, so names and list cannot differ.
 */
#include "launcher/engine/LauncherTexts.h"

const std::vector<std::wstring>& LauncherTexts()
{
#define LEAF_LIST_TEXT(name, text) LauncherText::name,
    static const std::vector<std::wstring> texts = {LEAF_LAUNCHER_TEXTS(LEAF_LIST_TEXT)};
#undef LEAF_LIST_TEXT
    return texts;
}
