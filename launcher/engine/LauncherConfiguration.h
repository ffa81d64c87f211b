#pragma once

#include <string>
#include <vector>

#include "common/PropertyMap.h"
#include "launcher/engine/LanguageEntry.h"

// Takes MessagesFile and the languages that "Languages" lists (with their four files) from the
// launcher's configuration `map`. True only when MessagesFile is set and there is at least one
// language, each with all four files; what was read is kept either way.
bool ReadLauncherConfiguration(const PropertyMap& map, std::wstring& messagesFile,
                               std::vector<LanguageEntry>& languages);
