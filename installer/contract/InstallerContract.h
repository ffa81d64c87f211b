#pragma once

#include "common/ProgramContract.h"

// The installer's contract with a publisher: the keys of Leafset.properties, the texts of its
// messages file, the places of its pages and its side art, from the numbers its pages use.
const ProgramContract& InstallerContract();

// The uninstall confirmation's details line, the manual's name and size in the words of
// InstallerText::kManualAndSize, which no messages file fills by itself.
const TextPlace& InstallerDetailsPlace();
