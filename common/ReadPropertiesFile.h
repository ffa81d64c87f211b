#pragma once

#include <string>

#include "common/PropertyMap.h"

// Reads the properties file at `path` into `map`. False only when the file cannot be opened: it is
// missing, unreadable, held open for writing by another program, or starts with FE FF.
bool ReadPropertiesFile(const std::wstring& path, PropertyMap& map);
