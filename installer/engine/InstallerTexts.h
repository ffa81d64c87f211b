/*
 * Keeps the installer's texts in one macro list that is expanded twice: here into named constants,
 * and in InstallerTexts() into a vector of the same wordings. Because the wording is the lookup
 * key, changing even a full stop in it means that a messages file must change its key as well. The
 * placeholders are part of the contract with the callers: kNotEnoughSpace takes a floating-point
 * number, while kPathTooLong takes its lengths as text through %s. Each entry but the last ends in
 * a backslash, so one appended at the end needs a backslash on the line before it.
 */
#pragma once

#include <string>
#include <vector>

// Every text the installer looks up in its messages file, by the English wording that is its key.
// The program uses the names; leafcheck checks a messages file against InstallerTexts(). A text
// added here is known to both.
#define LEAF_INSTALLER_TEXTS(TEXT)                                                        \
    TEXT(kErrorCaption, L"Error")                                                         \
    TEXT(kCanNotCopy, L"Can not copy \"%s\" to \"%s\".")                                  \
    TEXT(kCanNotCreate, L"Can not create \"%s\".")                                        \
    TEXT(kCanNotDelete, L"Can not delete \"%s\".")                                        \
    TEXT(kCanNotRead, L"Can not read \"%s\".")                                            \
    TEXT(kCanNotWrite, L"Can not write \"%s\".")                                          \
    TEXT(kNotEnoughSpace, L"Not enough drive space. Require %.1f mega bytes.")            \
    TEXT(kNewerVersionInstalled, L"New version had installed.")                           \
    TEXT(kNoDestination, L"No destination.")                                              \
    TEXT(kManualNotFound, L"Manual not found.")                                           \
    TEXT(kInstallTitle, L"HTML Manual Install")                                           \
    TEXT(kInstalling, L"Is installing manual.")                                           \
    TEXT(kWaitForAWhile, L"Wait for a while.")                                            \
    TEXT(kUninstallTitle, L"HTML Manual Uninstall")                                       \
    TEXT(kStartUninstalling, L"Start this manual uninstalling.")                          \
    TEXT(kManualAndSize, L"%s [%.1f MB]")                                                 \
    TEXT(kUninstallButton, L"Uninstall")                                                  \
    TEXT(kCancelButton, L"Cancel")                                                        \
    TEXT(kUninstalling, L"Is uninstalling manual.")                                       \
    TEXT(kUninstallCompleted, L"Manual uninstalling completed.")                          \
    TEXT(kOkButton, L"OK")                                                                \
    TEXT(kPathTooLong, L"Can not create \"%s\": the path is %s characters long, and at most %s fit.") \
    TEXT(kNameTooLong, L"Can not create \"%s\": the name \"%s\" is %s characters long, and the drive keeps at most %s.") \
    TEXT(kNameNotKept, L"Can not create \"%s\": the drive can not keep a name in it as it is written.") \
    TEXT(kShortcutTargetTooLong, L"Can not create the shortcut \"%s\": its target \"%s\" is %s characters long, and a shortcut holds at most %s.")

namespace InstallerText {
// Turns TEXT(kOkButton, L"OK") into a wide character array kOkButton that holds L"OK". Being
// inline, each constant is one object shared by all sources that include this header.
#define LEAF_DECLARE_TEXT(name, text) inline constexpr wchar_t name[] = text;
// No semicolon follows, as each expanded entry brings its own.
LEAF_INSTALLER_TEXTS(LEAF_DECLARE_TEXT)
#undef LEAF_DECLARE_TEXT
}  // namespace InstallerText

// The texts above, in their order.
const std::vector<std::wstring>& InstallerTexts();
