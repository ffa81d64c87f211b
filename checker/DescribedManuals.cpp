/*
 * Compares the described languages with the folders on disk in both directions: first from the
 * list to the folders and their start document, then from the folders back to the list. Findings
 * go into the caller's report and the check carries on, so one run shows them together. Only a
 * missing manuals folder ends it early.
 */
#include "checker/DescribedManuals.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "common/ForEachFolderEntry.h"
#include "common/PathHelpers.h"
#include "common/SameTextIgnoringCase.h"
#include "launcher/engine/LauncherTexts.h"

namespace {

// Case is ignored as Windows file names ignore it: a folder "french" counts as the listed
// "French".
bool IsListed(const MediumDescription& description, const std::wstring& folder)
{
    for (const DescribedLanguage& language : description.Languages) {
        if (SameTextIgnoringCase(language.Name, folder))
            return true;
    }
    return false;
}

// The folders of `manuals` that name no listed language, sorted.
std::vector<std::wstring> UnlistedFolders(const MediumDescription& description, const std::wstring& manuals)
{
    std::vector<std::wstring> folders;
    ForEachFolderEntry(manuals, [&](const WIN32_FIND_DATAW& found) {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !IsListed(description, found.cFileName))
            folders.push_back(found.cFileName);
        return true;
    });
    // The order in which a folder's entries are found depends on the file system; sorting keeps
    // the warnings in the same order everywhere.
    std::sort(folders.begin(), folders.end());
    return folders;
}

}  // namespace

void CheckDescribedManuals(const MediumDescription& description, const std::wstring& manuals,
                           const std::wstring& name, CCheckReport& report)
{
    // One error stands for all here: going on would report each listed language as missing too.
    if (!IsDirectory(manuals)) {
        report.Add(name, 0, Severity::Error, L"the manuals folder " + manuals + L" is not a folder");
        return;
    }
    for (const DescribedLanguage& language : description.Languages) {
        const std::wstring folder = CombinePath(manuals, language.Name);
        if (!IsDirectory(folder)) {
            report.Add(name, description.LanguagesLine, Severity::Error,
                       L"Languages: the language '" + language.Name + L"' has no manual: " + folder +
                           L" is not a folder");
            // Without the folder the start document cannot be there either, so the language gets
            // one error, not two.
            continue;
        }
        const std::wstring document = CombinePath(folder, description.StartDocument);
        const size_t line = description.StartDocumentLine != 0 ? description.StartDocumentLine : description.LanguagesLine;
        // A folder that bears the document's name does not count as the document.
        if (!FileExists(document) || IsDirectory(document))
            report.Add(name, line, Severity::Error,
                       L"StartDocument '" + description.StartDocument + L"' is not in the manual of " + language.Name +
                           L" (" + document + L"): Open would say \"" + LauncherText::kDocumentNotFound +
                           L"\" and the shortcuts would point at nothing");
    }
    for (const std::wstring& folder : UnlistedFolders(description, manuals))
        report.Add(name, description.LanguagesLine, Severity::Warning,
                   L"Languages does not list '" + folder + L"', a folder of the manuals folder: its manual is left "
                   L"out of the medium");
}
