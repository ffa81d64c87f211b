#pragma once

#include <string>

#include "installer/engine/ReadAhead.h"

// Writes `content` as the file `target`, replacing one that is there, with the source's last-write
// time and no attribute but the archive flag. A file this call made and could not finish is
// deleted again; on false the copy is to be made the ordinary way, which also tells why it fails.
bool WriteCopy(const SourceContent& content, const std::wstring& target);
