#include "checker/CheckSignatures.h"

#include "checker/CheckedFile.h"
#include "checker/ProgramSigner.h"

namespace {

std::wstring SignerText(const ProgramSigner& signer)
{
    return signer.Name.empty() ? std::wstring(L"a certificate without a name") : Quoted(signer.Name);
}

}  // namespace

void CheckSignatures(const std::wstring& medium, const std::vector<std::wstring>& programs, CCheckReport& report)
{
    std::vector<ProgramSigner> signers;
    const ProgramSigner* first = nullptr;
    std::wstring firstName;
    for (const std::wstring& program : programs)
        signers.push_back(ReadProgramSigner(program));
    for (size_t index = 0; index < programs.size() && first == nullptr; ++index) {
        if (signers[index].Signed) {
            first = &signers[index];
            firstName = MediumRelativeName(medium, programs[index]);
        }
    }

    for (size_t index = 0; index < programs.size(); ++index) {
        const ProgramSigner& signer = signers[index];
        const std::wstring name = MediumRelativeName(medium, programs[index]);
        if (first == nullptr) {
            report.Add(name, 0, Severity::Info, L"not signed: Windows names its publisher as unknown");
        } else if (!signer.Signed) {
            report.Add(name, 0, Severity::Warning,
                       L"not signed, while " + firstName + L" is signed by " + SignerText(*first) +
                           L": Windows names this program's publisher as unknown");
        } else if (signer.Name != first->Name) {
            report.Add(name, 0, Severity::Warning,
                       L"signed by " + SignerText(signer) + L", while " + firstName + L" is signed by " +
                           SignerText(*first) + L": the programs of this medium name different publishers");
        } else {
            report.Add(name, 0, Severity::Info, L"signed by " + SignerText(signer));
        }
    }
}
