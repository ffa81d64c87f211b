#pragma once

#include <string>

// The plain English of each text the programs look up, whose key keeps the programs' own wording
// ("Is installing manual." says "Installing the manual."): what the English messages of the
// demonstration medium and the templates the assembler writes give. The key itself for a text that
// the table lacks.
std::wstring EnglishText(const std::wstring& key);

// True when the table gives `key` a plain English text.
bool HasEnglishText(const std::wstring& key);
