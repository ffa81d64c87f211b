/*
 * Translates between locales and the English names of their languages, by asking Windows for a
 * locale's texts. The search by name runs over a table built once from SystemLocales, in which
 * English and native names both lead to the English one.
 */
#include "checker/LanguageNames.h"

#include <windows.h>

#include <map>

namespace {

std::wstring LocaleText(const std::wstring& locale, LCTYPE type)
{
    wchar_t text[LOCALE_NAME_MAX_LENGTH * 2] = L"";
    const int length = GetLocaleInfoEx(locale.c_str(), type, text, LOCALE_NAME_MAX_LENGTH * 2);
    // The length counts the terminator and is 0 on failure, so a failed call and an empty text
    // both give an empty string.
    return length > 1 ? std::wstring(text, length - 1) : std::wstring();
}

std::wstring Folded(std::wstring text)
{
    if (!text.empty())
        CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

std::wstring LanguageOfLocale(const std::wstring& locale)
{
    return LocaleText(locale, LOCALE_SENGLISHLANGUAGENAME);
}

// The set merges locales that share a language: fr-CA and fr-FR give one "French".
std::set<std::wstring> LanguagesOfReaders(const CodeReaders& readers)
{
    std::set<std::wstring> languages;
    for (const auto* list : {&readers.Own, &readers.Fallback}) {
        for (const std::wstring& locale : *list) {
            const std::wstring language = LanguageOfLocale(locale);
            if (!language.empty())
                languages.insert(language);
        }
    }
    return languages;
}

std::wstring LanguageNamed(const std::wstring& name)
{
    static const std::map<std::wstring, std::wstring> names = [] {
        std::map<std::wstring, std::wstring> found;
        for (const std::wstring& locale : SystemLocales()) {
            const std::wstring english = LocaleText(locale, LOCALE_SENGLISHLANGUAGENAME);
            if (english.empty())
                continue;
            // emplace keeps the entry that came first, so further locales of a language change
            // nothing.
            found.emplace(Folded(english), english);
            const std::wstring native = LocaleText(locale, LOCALE_SNATIVELANGUAGENAME);
            if (!native.empty())
                found.emplace(Folded(native), english);
        }
        return found;
    }();
    // The name is folded as the keys were; without that "deutsch" would not be found.
    const auto language = names.find(Folded(name));
    return language == names.end() ? std::wstring() : language->second;
}
