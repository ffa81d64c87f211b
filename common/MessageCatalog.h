#pragma once

#include <string>

#include "common/PropertyMap.h"

// The translations of one program's texts, keyed by their English wording.
class CMessageCatalog {
public:
    // Fills the catalog from the messages file at `path`; false when it cannot be opened.
    bool Load(const std::wstring& path);

    // The translation of `text`, even when empty; `text` itself when the file has no such key.
    std::wstring Translate(const std::wstring& text) const;

private:
    PropertyMap m_messages;
};
