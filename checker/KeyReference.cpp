/*
 * Puts together one Markdown text from fixed prose and generated tables. The helpers each turn one
 * list into rows or lines, and KeyReferenceMarkdown joins them in the order of the document. Keys
 * and texts come from the two contracts, so a new key appears by itself; the prose does not follow
 * the programs, and a change to how they read their files has to be written into it by hand. The
 * table of codes comes from the locales of the running system, so the result can differ between
 * systems.
 */
#include "checker/KeyReference.h"

#include <vector>

#include "checker/CheckMessages.h"
#include "checker/EnglishTexts.h"
#include "checker/LocaleCodes.h"
#include "installer/contract/InstallerContract.h"
#include "installer/engine/InstallerTexts.h"
#include "launcher/contract/LauncherContract.h"

namespace {

// The fields go into the cells as they are, so none may hold a vertical bar or a line break, which
// would break its row. The last row ends with a single newline; the blank line that closes the
// table is left to the text that follows.
std::wstring KeyTable(const std::vector<KeyDescription>& keys)
{
    std::wstring text = L"| Key | Type | Default | Meaning |\n|---|---|---|---|\n";
    for (const KeyDescription& key : keys)
        text += std::wstring(L"| `") + key.Name + L"` | " + key.Type + L" | " + key.Default + L" | " +
                key.Meaning + L" |\n";
    return text;
}

// Lists beside each text what PlaceholdersOf finds in it. A text with %s and then %.1f gets a cell
// with both, each in its own code marks and a blank between them; a text without placeholders gets
// the word none, so that an empty cell is not taken for an omission.
std::wstring TextTable(const std::vector<std::wstring>& texts)
{
    std::wstring text = L"| Key (the English text) | Placeholders the translation must keep, in order |\n"
                        L"|---|---|\n";
    for (const std::wstring& english : texts) {
        std::wstring placeholders;
        // The first placeholder is added without a blank before it; an empty string so far is what
        // marks it as the first.
        for (const std::wstring& placeholder : PlaceholdersOf(english))
            placeholders += (placeholders.empty() ? L"`" : L" `") + placeholder + L"`";
        text += L"| `" + english + L"` | " + (placeholders.empty() ? L"none" : placeholders) + L" |\n";
    }
    return text;
}

// The four blanks make Markdown show the lines as code, with quotes and percent signs as they
// stand. They belong to the document, not to the template: in a properties file they would become
// part of the key.
std::wstring TemplateLines(const std::vector<std::wstring>& texts)
{
    std::wstring text;
    // A key that the table of English texts lacks stands on both sides of the equals sign.
    for (const std::wstring& key : texts)
        text += L"    " + key + L"=" + EnglishText(key) + L"\n";
    return text;
}

// Gives "fr-CA, fr-FR" for two locales and an empty cell for none. The order is the caller's;
// LocaleCodes has sorted the lists already.
std::wstring Listed(const std::vector<std::wstring>& locales)
{
    std::wstring names;
    for (const std::wstring& locale : locales)
        names += (names.empty() ? L"" : L", ") + locale;
    return names;
}

// The map yields the codes in ascending order, so the rows come out the same at each run on one
// system.
std::wstring CodeTable()
{
    std::wstring text = L"| Code | Locales whose own code it is | Locales that fall back to it |\n|---|---|---|\n";
    for (const auto& [code, readers] : LocaleCodes())
        text += L"| " + code + L" | " + Listed(readers.Own) + L" | " + Listed(readers.Fallback) + L" |\n";
    return text;
}

}  // namespace

// The literals after a table begin with a newline, because the table's last row ends with only one
// and Markdown needs a blank line before what follows.
std::wstring KeyReferenceMarkdown()
{
    // Neighbouring literals merge into one, and the first plus sign has a std::wstring on its
    // right, which makes the rest of the chain string joins; two literals cannot be joined by a
    // plus sign.
    return L"# Keys of a medium's files\n\n"
           L"Made by `leafcheck --reference` from the programs' own tables of keys and texts; a test "
           L"keeps this file equal to its output.\n\n"
           L"Every file below is a properties file: UTF-8 text of `key=value` lines, split at the first "
           L"`=`. Keys are case-sensitive and nothing is trimmed: blanks around `=` belong to the key or "
           L"the value. A `;` anywhere starts a comment, so a value cannot hold one, and the blanks "
           L"before it stay in the value. A key given twice takes its last value. Keys a program does "
           L"not know are ignored. A truth value is exactly `true` or `false`; anything else is the "
           L"key's default. A number is whole, plain digits, not 0; anything else counts as not set.\n\n"
           L"## Launcher configuration: `Configuration\\Leafrun.properties`\n\n"
           L"Paths are relative to the launcher's folder, the folder that holds `start.exe`, not to "
           L"`Configuration`. A file that lacks a required key, or a listed language that lacks one of "
           L"its four files, makes the launcher close without a word.\n\n" +
           KeyTable(LauncherContract().Keys) +
           L"\n## Installer settings: `Leafset.properties` beside each `Leafset.exe`\n\n"
           L"> **`Administrator` defaults to true.** Without `Administrator=false` the installer "
           L"writes into Program Files and the all-users desktop, Start menu and application data, "
           L"which a standard user cannot write, although it runs as the user who started it.\n\n"
           L"Paths are relative to the installer's folder unless the table says otherwise. A file that "
           L"lacks a required key makes the installer fail at once: in the install mode it shows its "
           L"window with \"" + InstallerText::kNoDestination + L"\".\n\n" +
           KeyTable(InstallerContract().Keys) +
           L"\n## Files for one language (twins)\n\n"
           L"Both programs first look for a twin of their settings file made for the user's language: "
           L"the name with `_` and a three-letter code before `.properties`, first the code of the user's "
           L"locale (`FRC` for French in Canada), then the code of the default region of its language "
           L"(`FRA`; `ESP` for every Spanish locale), then the plain file.\n\n"
           L"- `Configuration\\Leafrun_XXX.properties` in place of `Configuration\\Leafrun.properties`\n"
           L"- `Leafset_XXX.properties` in place of `Leafset.properties`, beside `Leafset.exe`\n\n"
           L"A twin replaces the plain file whole: keys it lacks are not taken from the plain file. The "
           L"messages files have no twins; each settings file names its own with `MessagesFile`. The "
           L"codes and the locales that read them, as the system this reference was made on lists them "
           L"(a locale falls back to a code when no twin of its own code is there):\n\n" +
           CodeTable() +
           L"\n## Messages files\n\n"
           L"A messages file (named by `MessagesFile`) translates each program's texts: the key is the "
           L"English text as it stands below, the value its translation. A text the file lacks is shown "
           L"in English; a translation must keep the placeholders of its key in their order (`%s` a "
           L"text, `%.1f` a number with one decimal). Window titles are not translated.\n\n"
           L"### The launcher's texts\n\n" +
           TextTable(LauncherContract().Texts) +
           L"\n### The installer's texts\n\n" +
           TextTable(InstallerContract().Texts) +
           L"\nAs a template to translate, in plain English (the key keeps the program's own wording), the "
           L"launcher's file:\n\n" + TemplateLines(LauncherContract().Texts) +
           L"\nand the installer's:\n\n" + TemplateLines(InstallerContract().Texts);
}
