/*
 * Holds the table of configuration keys and turns a language key's pattern into the key of one
 * language. The table serves two readers: the configuration reader follows its member pointers to
 * fill each language's entry, and the contract copies its descriptions.
 */
#include "launcher/engine/LauncherConfigurationKeys.h"

#include <cwchar>

std::wstring LanguageKeyName(const LauncherConfigurationKey& key, const std::wstring& name)
{
    std::wstring keyName = key.Description.Name;
    const size_t mark = keyName.find(kLanguageNameMark);
    // For the language English, the mark in Languages_<name>.DocumentFile is found at 10 and its 6
    // characters are replaced, which gives Languages_English.DocumentFile. Only the first mark is
    // replaced, in a copy, so the table keeps its pattern.
    return mark == std::wstring::npos ? keyName : keyName.replace(mark, wcslen(kLanguageNameMark), name);
}

const std::vector<LauncherConfigurationKey>& LauncherConfigurationKeys()
{
    // A row with a member pointer makes its key required for every listed language, since
    // ReadLauncherConfiguration loops over these rows; it skips the rows with nullptr and asks for
    // MessagesFile and Languages by name. The picture sizes are written out in the text and must
    // agree with kBackgroundWidth and kBackgroundHeight: 460 x 345 at one and a half times is 690
    // x 517.5, given as 518.
    static const std::vector<LauncherConfigurationKey> keys = {
        {{L"MessagesFile", L"path", L"required",
          L"the launcher's messages file, relative to the launcher's folder (the folder of start.exe, not "
          L"Configuration)"},
         nullptr},
        {{L"Languages", L"names separated by blanks", L"required",
          L"the languages of the list, in this order; only U+0020 separates names (a tab or a comma "
          L"belongs to the name)"},
         nullptr},
        {{L"Languages_<name>.LabelFile", L"path", L"required for every listed name",
          L"the language's label picture, a BMP of 200 x 20 pixels, relative to the launcher's folder; "
          L"a language whose picture does not load is left out of the list"},
         &LanguageEntry::LabelFile},
        {{L"Languages_<name>.SelectedLabelFile", L"path", L"required for every listed name",
          L"the label picture while the language is selected, as LabelFile"},
         &LanguageEntry::SelectedLabelFile},
        {{L"Languages_<name>.DocumentFile", L"path", L"required for every listed name",
          L"the manual's start document that Open shows with the program the system associates with it, "
          L"relative to the launcher's folder"},
         &LanguageEntry::DocumentFile},
        {{L"Languages_<name>.InstallerFile", L"path", L"required for every listed name",
          L"the installer that Install runs with the argument install, relative to the launcher's folder"},
         &LanguageEntry::InstallerFile},
        {{kBackgroundFileKey, L"path", L"the built-in picture",
          L"the window's background, a BMP of 460 x 345 pixels, relative to the launcher's folder; a "
          L"picture that does not load or has another size leaves the built-in one. For scaled "
          L"displays a BMP of 690 x 518 named with .scale-150 before the extension (back.bmp: "
          L"back.scale-150.bmp) and one of 920 x 690 named with .scale-200 may lie beside it; the "
          L"launcher takes the one nearest to the display's scale and scales it smoothly to the "
          L"display, and without them it scales this one"},
         nullptr},
    };
    return keys;
}
