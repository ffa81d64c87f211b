#pragma once

#include <string>

// The caption to give a system button so that it shows `text` as written: the button takes '&'
// as the mark of a mnemonic, "&&" as one '&'. Our windows have no mnemonics.
std::wstring LiteralCaption(const std::wstring& text);
