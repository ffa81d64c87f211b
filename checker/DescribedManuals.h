#pragma once

#include <string>

#include "checker/CheckReport.h"
#include "checker/MediumDescription.h"

// Reports to `report`, under `name` (the description's), what the manuals folder `manuals` lacks for
// `description` before anything is written: a listed language without its folder or without the
// start document in it (errors), and a folder of a manual that Languages does not list (a warning:
// it is left out of the medium).
void CheckDescribedManuals(const MediumDescription& description, const std::wstring& manuals,
                           const std::wstring& name, CCheckReport& report);
