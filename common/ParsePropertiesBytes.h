#pragma once

#include <string>
#include <vector>

#include "common/PropertyMap.h"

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
