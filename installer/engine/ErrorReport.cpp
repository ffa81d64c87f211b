/*
 * Translates the format before the arguments go in, as the lookup needs the unfilled text, and
 * returns the callback's answer.
 */
#include "installer/engine/Installer.h"

int CInstaller::ReportError(const std::wstring& format,
                            const std::vector<FormatArgument>& arguments, UINT type) const
{
    const std::wstring text = FormatText(Translate(format), arguments);
    return m_callback->ShowMessage(text, Translate(L"Error"), type);
}
