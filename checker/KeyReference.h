#pragma once

#include <string>

// The reference of every key of a medium's files as Markdown (docs/keys.md), made from the
// programs' own tables of keys and texts and from the locales this system reports.
std::wstring KeyReferenceMarkdown();
