/*
 * Verifies all programs first, takes the first one in list order that is signed without a problem
 * as the yardstick, and then adds one finding for each program, judged against that yardstick. Two
 * passes are needed because an unsigned program early in the list may have to be compared with a
 * signed one that follows it. The tests in the second pass run from unsigned through changed and
 * refused to valid, so each branch relies on what the earlier ones ruled out.
 */
#include "checker/CheckSignatures.h"

#include "checker/CheckedFile.h"
#include "checker/ProgramSignature.h"

namespace {

std::wstring SignerText(const ProgramSignature& signature)
{
    return signature.Signer.empty() ? std::wstring(L"a certificate without a name") : Quoted(signature.Signer);
}

}  // namespace

void CheckSignatures(const std::wstring& medium, const std::vector<std::wstring>& programs, CCheckReport& report)
{
    // Shares its indexes with `programs`. `first` points into this vector, so it must not grow
    // once the search has begun.
    std::vector<ProgramSignature> signatures;
    for (const std::wstring& program : programs)
        signatures.push_back(VerifyProgramSignature(program));
    const ProgramSignature* first = nullptr;
    std::wstring firstName;
    for (size_t index = 0; index < programs.size() && first == nullptr; ++index) {
        if (signatures[index].Signed && signatures[index].Problem.empty()) {
            first = &signatures[index];
            firstName = MediumRelativeName(medium, programs[index]);
        }
    }

    for (size_t index = 0; index < programs.size(); ++index) {
        const ProgramSignature& signature = signatures[index];
        const std::wstring name = MediumRelativeName(medium, programs[index]);
        // With an unsigned start.exe and a validly signed second program, `first` is the second
        // one, so start.exe gets the warning below and not this info.
        if (!signature.Signed && first == nullptr) {
            report.Add(name, 0, Severity::Info, L"not signed: Windows names its publisher as unknown");
        } else if (!signature.Signed) {
            report.Add(name, 0, Severity::Warning,
                       L"not signed, while " + firstName + L" is signed by " + SignerText(*first) +
                           L": Windows names this program's publisher as unknown");
        } else if (signature.Changed) {
            report.Add(name, 0, Severity::Error,
                       L"signed by " + SignerText(signature) + L", but " + signature.Problem +
                           L": Windows reports its signature as invalid; put the program on the medium as it was "
                           L"signed");
        } else if (!signature.Problem.empty()) {
            report.Add(name, 0, Severity::Warning,
                       L"signed by " + SignerText(signature) + L", but " + signature.Problem +
                           L": Windows does not take the signature and names the program's publisher as unknown");
        } else if (signature.Signer != first->Signer) {
            // `first` is not null from here on: this program is itself signed without a problem,
            // so the search stopped at it or before it.
            report.Add(name, 0, Severity::Warning,
                       L"signed by " + SignerText(signature) + L", while " + firstName + L" is signed by " +
                           SignerText(*first) + L": the programs of this medium name different publishers");
        } else {
            report.Add(name, 0, Severity::Info,
                       L"signed by " + SignerText(signature) + L", and the signature verifies: " + signature.Details +
                           L"; not checked: its revocation, which needs the network" +
                           (signature.Timestamped ? L", and the timestamp's own signature" : L""));
        }
    }
}
