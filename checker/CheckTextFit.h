#pragma once

#include <windows.h>

#include <string>

#include "checker/CheckInstaller.h"
#include "checker/CheckReport.h"
#include "checker/PropertiesSource.h"
#include "common/ProgramContract.h"

// Warns of each translation in the messages file `source` of `program` that the place the program
// gives it (a button, a message block of fixed size) cannot hold in the program's font: the program
// would cut it without a word. The titles and the launcher's heading, which the programs draw
// smaller until they fit, are said to be drawn smaller (an info), and are warned of when that is
// smaller than the window's other text or still does not fit.
void CheckTextFit(const CPropertiesSource& source, const std::wstring& name, const ProgramContract& program,
                  CCheckReport& report);

// Warns when the uninstall confirmation's details line, the manual's name and size as the
// installer's messages file words them, is more than its two lines can hold.
void CheckManualNameFit(const InstallerSettingsFile& file, CCheckReport& report);

// The room the checker measures a text of `place` against, in pixels of 96 dots per inch in the
// place's own font: the box of a title or heading, the block of a message, a caption's line.
SIZE RoomOfPlace(const TextPlace& place);
