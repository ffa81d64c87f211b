#pragma once

#include <string>

// Whether the program file at `path` carries an Authenticode signature, and the display name of
// its signer's certificate (its common name, usually the publisher's name). The signature is read,
// not verified: a file changed after signing still names its signer.
struct ProgramSigner {
    bool Signed = false;
    std::wstring Name;
};

ProgramSigner ReadProgramSigner(const std::wstring& path);
