/*
 * Takes the language code out of a twin file's name, looks up which locales read it and adds one
 * finding, an error or an info. A name without the expected form adds nothing. The answer depends
 * on the locales of the system that the check runs on.
 */
#include "checker/TwinCode.h"

#include <vector>

#include "checker/LocaleCodes.h"

namespace {

std::wstring Listed(const std::vector<std::wstring>& locales)
{
    std::wstring names;
    for (const std::wstring& locale : locales)
        names += (names.empty() ? L"" : L", ") + locale;
    return names;
}

}  // namespace

void ReportTwinCode(const std::wstring& name, CCheckReport& report)
{
    // Only the last part of the path counts, so underscores and dots in folder names do no harm.
    const size_t slash = name.find_last_of(L"\\/");
    const std::wstring fileName = slash == std::wstring::npos ? name : name.substr(slash + 1);
    // The last underscore is taken, so the stem may hold others: in My_App_DEU.properties mark is
    // 6 and dot is 10, which gives the three characters from 7 on, DEU.
    const size_t mark = fileName.rfind(L'_');
    const size_t dot = fileName.rfind(L'.');
    if (mark == std::wstring::npos || dot == std::wstring::npos || dot < mark)
        return;
    const std::wstring code = fileName.substr(mark + 1, dot - mark - 1);
    // Kept in a local for the rest of the function, because readers is a pointer found through it.
    const std::map<std::wstring, CodeReaders> codes = LocaleCodes();
    const CodeReaders* readers = ReadersOfCode(codes, code);
    if (readers == nullptr) {
        report.Add(name, 0, Severity::Error,
                   L"no locale of this system has the language code '" + code +
                       L"', so no user ever reads this file: the code is three letters, such as ENU, "
                       L"FRA or DEU");
        return;
    }
    std::wstring readBy;
    if (!readers->Own.empty())
        readBy = L"users whose locale's own code is '" + code + L"': " + Listed(readers->Own);
    // Either list may be empty; "; and " joins the two parts only when both are there.
    if (!readers->Fallback.empty())
        readBy += (readBy.empty() ? L"" : L"; and ") +
                  (L"users whose language's default region has the code '" + code +
                   L"', when no twin of their own code is there: " + Listed(readers->Fallback));
    report.Add(name, 0, Severity::Info, L"read for " + readBy);
}
