#pragma once

#include <string>

#include "checker/CheckInstaller.h"
#include "checker/CheckReport.h"
#include "checker/PropertiesSource.h"

// Warns of each translation in the messages file `source` of `program` ("launcher" or "installer")
// that the place the program gives it (a button, a message block of fixed size) cannot hold in the
// program's font: the program would cut it without a word. The titles and the launcher's heading,
// which the programs draw smaller until they fit, are said to be drawn smaller (an info), and are
// warned of when that is smaller than the window's other text or still does not fit.
void CheckTextFit(const CPropertiesSource& source, const std::wstring& name, const std::wstring& program,
                  CCheckReport& report);

// Warns when the uninstall confirmation's details line, the manual's name and size as the
// installer's messages file words them, is more than its two lines can hold.
void CheckManualNameFit(const InstallerSettingsFile& file, CCheckReport& report);
