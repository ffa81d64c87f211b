/*
 * Works out which languages a messages file is read for and warns when it still holds nothing but
 * English for them. ReadersOfTwin takes the locale code from the file name and turns its locales
 * into readers, in the form that CheckTranslated expects. CheckTranslated gives at most one
 * warning per call, and a single translated text is enough to keep it quiet.
 */
#include "checker/CheckTranslated.h"

#include <set>

#include "checker/CheckedFile.h"
#include "checker/EnglishTexts.h"
#include "checker/LanguageNames.h"
#include "checker/LocaleCodes.h"
#include "checker/PropertiesSource.h"

std::vector<MessagesReader> ReadersOfTwin(const std::wstring& name)
{
    std::vector<MessagesReader> readers;
    const size_t mark = name.rfind(L'_');
    const size_t dot = name.rfind(L'.');
    const size_t slash = name.find_last_of(L"\\/");
    // The code lies between the last '_' and the last '.', so `Leafrun_DEU.properties` gives DEU.
    // An underscore before the last slash belongs to a folder, as in `My_Disc\Leafrun.properties`,
    // and is no mark.
    if (mark == std::wstring::npos || dot == std::wstring::npos || dot < mark ||
        (slash != std::wstring::npos && mark < slash))
        return readers;
    const auto codes = LocaleCodes();
    const CodeReaders* locales = ReadersOfCode(codes, name.substr(mark + 1, dot - mark - 1));
    if (locales == nullptr)
        return readers;
    for (const std::wstring& language : LanguagesOfReaders(*locales))
        readers.push_back({language, name});
    return readers;
}

void CheckTranslated(const std::wstring& medium, const std::wstring& path, const ProgramContract& program,
                     const std::vector<MessagesReader>& readers, CCheckReport& report)
{
    std::wstring readFor;
    std::wstring languages;
    std::set<std::wstring> named;
    for (const MessagesReader& reader : readers) {
        // Inserting a language a second time fails, so each one is named once, with the file of
        // its first reader.
        if (reader.Language == L"English" || !named.insert(reader.Language).second)
            continue;
        languages += (languages.empty() ? L"" : L" and ") + reader.Language;
        readFor += (readFor.empty() ? L"" : L" and ") + reader.Language + L" (" + reader.Through + L")";
    }
    CPropertiesSource source;
    if (languages.empty() || !source.Open(path) || !source.IsReadable())
        return;
    for (const std::wstring& text : program.Texts) {
        std::wstring value;
        // Either English form counts as untranslated; the first value that differs from both ends
        // the check without a finding.
        if (source.Map().Find(text, value) && value != text && value != EnglishText(text))
            return;
    }
    report.Add(MediumRelativeName(medium, path), 0, Severity::Warning,
               L"every text is still the English one, as in the template, though the file is read for " + readFor +
                   L": " + languages + L" users would see the " + program.Name + L" in English; translate the file");
}
