#pragma once

#include <string>
#include <vector>

#include "common/PropertyMap.h"

// Reads the properties file at `path` into `map`. False only when the file cannot be opened: it is
// missing, unreadable, held open for writing by another program, or starts with FE FF.
bool ReadPropertiesFile(const std::wstring& path, PropertyMap& map);

// Parses the bytes of a properties file (UTF-8 with or without byte-order mark, or UTF-16 LE after
// FF FE) line by line into `map`. False when the bytes start with FE FF, which is never readable.
bool ParsePropertiesBytes(const std::string& bytes, PropertyMap& map);

// One piece of decoded properties text as the reader parses it: a physical line, or a part of one
// longer than the reader's line limit. Number counts physical lines from 1.
struct PropertiesLine {
    size_t Number;
    std::wstring Text;
};

// The pieces of `text` in order, without their LFs.
std::vector<PropertiesLine> SplitPropertiesLines(const std::wstring& text);

// The entry one piece gives: trailing white space removed, cut at ';', split at the first '='.
// False for a piece without '='.
bool ParsePropertiesLine(std::wstring line, std::wstring& key, std::wstring& value);

// The file to read for `baseName` (which may hold a folder part) below `folder`: its localized twin
// stem + "_" + UserLanguageAbbreviation() + extension when that file exists, else `baseName` itself.
std::wstring LocalizedPropertiesPath(const std::wstring& folder, const std::wstring& baseName);

// The three-letter language abbreviation of the user's default locale (ENU, DEU, JPN, ...); empty when
// the platform gives none.
std::wstring UserLanguageAbbreviation();
