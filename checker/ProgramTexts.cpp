/*
 * Holds two fixed lists of English texts, one for each program, and hands them out by constant
 * reference. Each list is built once, on the first call of its function, and then lives until the
 * program ends, so a caller may keep the reference.
 */
#include "checker/ProgramTexts.h"

const std::vector<std::wstring>& InstallerTexts()
{
    // Placeholders such as %s and %.1f belong to the text, and so does the full stop at its end.
    static const std::vector<std::wstring> texts = {
        L"Error",
        L"Can not copy \"%s\" to \"%s\".",
        L"Can not create \"%s\".",
        L"Can not delete \"%s\".",
        L"Can not read \"%s\".",
        L"Can not write \"%s\".",
        L"Not enough drive space. Require %.1f mega bytes.",
        L"New version had installed.",
        L"No destination.",
        L"Manual not found.",
        L"HTML Manual Install",
        L"Is installing manual.",
        L"Wait for a while.",
        L"HTML Manual Uninstall",
        L"Start this manual uninstalling.",
        L"%s [%.1f MB]",
        L"Uninstall",
        L"Cancel",
        L"Is uninstalling manual.",
        L"Manual uninstalling completed.",
        L"OK",
    };
    return texts;
}

const std::vector<std::wstring>& LauncherTexts()
{
    // "Error" stands in both lists, since each program has its own messages file.
    static const std::vector<std::wstring> texts = {
        L"Select manual language",
        L"Install",
        L"Open",
        L"Quit",
        L"Error",
        L"Installer not found.",
        L"Installer not launched.",
        L"Information",
        L"Install completed.",
        L"Document not found.",
        L"Document not opened.",
    };
    return texts;
}
