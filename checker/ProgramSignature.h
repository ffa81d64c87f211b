#pragma once

#include <string>

// What the Authenticode signature of a program file on the medium is worth when a user runs it,
// verified as the system verifies it: WinVerifyTrust (the digest over the file and, on Windows, the
// rest), and the checks it leaves to policy or that Wine's leaves out, made here on the signature's
// own data: the digest algorithm (SHA-1 and MD5 are no longer trusted), the certificate's purpose
// (code signing) and validity at the time of signing (its timestamp's, else now), and its chain to
// a root this system trusts. Revocation is not checked, as it needs the network, nor the
// signature of a timestamp.
struct ProgramSignature {
    bool Signed = false;        // the file carries a signature
    std::wstring Signer;        // the display name of the signer's certificate, usually the publisher's
    bool Changed = false;       // the file is not what was signed: its digest differs
    std::wstring Problem;       // why the system would not take the signature; empty when it would
    std::wstring Details;       // for a signature it takes: the digest, the validity and the root
    bool Timestamped = false;   // its time of signing is a timestamp's, whose own signature is not checked
};

ProgramSignature VerifyProgramSignature(const std::wstring& path);
