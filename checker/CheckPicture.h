#pragma once

#include <string>

#include "checker/CheckReport.h"
#include "checker/PropertiesSource.h"
#include "common/ProgramContract.h"

// Checks the optional picture that the key of `rule` in the file `name` (read into `source`) names,
// relative to `folder`: it must be a BMP of the rule's size that the programs load. Otherwise the
// rule says what the user sees instead. A picture whose alpha channel would make pixels transparent
// is warned of: the programs draw them opaque.
void CheckPictureKey(const CPropertiesSource& source, const std::wstring& name, const std::wstring& folder,
                     const PictureRule& rule, CCheckReport& report);

// Warns when the launcher's background that BackgroundFile of the configuration `name` names (relative
// to the medium folder `medium`) is too dark under the heading for its black text to be read: a
// contrast below 4.5 to 1, the WCAG's least for text of its size.
void CheckHeadingContrast(const CPropertiesSource& source, const std::wstring& name, const std::wstring& medium,
                          CCheckReport& report);

// The words for a picture with TransparentPixels (PictureContent.h), to follow its quoted name in a
// warning; empty when it has none.
std::wstring AlphaProblem(const std::wstring& path);
