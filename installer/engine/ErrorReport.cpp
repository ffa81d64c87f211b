#include "installer/engine/Installer.h"

int CInstaller::ReportError(const std::wstring& format,
                            const std::vector<FormatArgument>& arguments, UINT type) const
{
    const std::wstring text = FormatText(Translate(format), arguments);
    return m_callback->ShowMessage(text, Translate(L"Error"), type);
}

InstallResult CInstaller::RetryUntilDone(const std::function<bool()>& action,
                                         const std::wstring& format,
                                         const std::vector<FormatArgument>& arguments) const
{
    while (!action()) {
        if (ReportError(format, arguments, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
            return InstallResult::Cancelled;
    }
    return InstallResult::Completed;
}
