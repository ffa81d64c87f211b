#pragma once

#include <string>
#include <vector>

#include "checker/CheckReport.h"
#include "common/ProgramContract.h"

// A language whose users read a messages file, and the file of the medium that makes them read it.
struct MessagesReader {
    std::wstring Language;  // its English name, such as "German"
    std::wstring Through;   // such as "Configuration\Leafrun_DEU.properties"
};

// The languages that a twin file `name` (Stem_XXX.properties) is read for, through the locales that
// read its code; none for a plain file or a code no locale reads.
std::vector<MessagesReader> ReadersOfTwin(const std::wstring& name);

// Warns when the messages file at `path` of `program` is read in a language other than English
// (`readers`) but gives every text in English (its key or its plain English, EnglishTexts.h), as the
// template the assembler writes does: those users would see the program in English.
void CheckTranslated(const std::wstring& medium, const std::wstring& path, const ProgramContract& program,
                     const std::vector<MessagesReader>& readers, CCheckReport& report);
