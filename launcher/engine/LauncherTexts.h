#pragma once

#include <string>
#include <vector>

// Every text the launcher looks up in its messages file, by the English wording that is its key.
// The program uses the names; leafcheck checks a messages file against LauncherTexts(). A text
// added here is known to both.
#define LEAF_LAUNCHER_TEXTS(TEXT)                                  \
    TEXT(kSelectLanguage, L"Select manual language")               \
    TEXT(kInstallButton, L"Install")                               \
    TEXT(kOpenButton, L"Open")                                     \
    TEXT(kQuitButton, L"Quit")                                     \
    TEXT(kErrorCaption, L"Error")                                  \
    TEXT(kInstallerNotFound, L"Installer not found.")              \
    TEXT(kInstallerNotLaunched, L"Installer not launched.")        \
    TEXT(kInformationCaption, L"Information")                      \
    TEXT(kInstallCompleted, L"Install completed.")                 \
    TEXT(kDocumentNotFound, L"Document not found.")                \
    TEXT(kDocumentNotOpened, L"Document not opened.")

namespace LauncherText {
#define LEAF_DECLARE_TEXT(name, text) inline constexpr wchar_t name[] = text;
LEAF_LAUNCHER_TEXTS(LEAF_DECLARE_TEXT)
#undef LEAF_DECLARE_TEXT
}  // namespace LauncherText

// The texts above, in their order.
const std::vector<std::wstring>& LauncherTexts();
