#include "checker/FontCoverage.h"

#include <vector>

#include "window/GdiObject.h"
#include "window/Selection.h"

namespace {

const wchar_t kFontsKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\";

// The registry's text value as REG_SZ or REG_MULTI_SZ, its terminators kept; empty when absent.
std::vector<wchar_t> ValueOf(const std::wstring& key, const std::wstring& name, DWORD types)
{
    DWORD size = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str(), types, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::vector<wchar_t>();
    std::vector<wchar_t> value(size / sizeof(wchar_t) + 1);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str(), types, nullptr, value.data(), &size) !=
        ERROR_SUCCESS)
        return std::vector<wchar_t>();
    return value;
}

// The faces the system links to the face `face` (after its substitute, as MS Shell Dlg is one),
// in the order it tries them: each line of SystemLink is "file,face[,scaling...]".
std::vector<std::wstring> LinkedFaces(std::wstring face)
{
    const std::vector<wchar_t> substitute = ValueOf(std::wstring(kFontsKey) + L"FontSubstitutes", face, RRF_RT_REG_SZ);
    if (!substitute.empty() && substitute[0] != L'\0') {
        face = substitute.data();
        face = face.substr(0, face.find(L','));
    }
    std::vector<std::wstring> faces;
    const std::vector<wchar_t> links =
        ValueOf(std::wstring(kFontsKey) + L"FontLink\\SystemLink", face, RRF_RT_REG_MULTI_SZ | RRF_RT_REG_SZ);
    for (size_t start = 0; start < links.size() && links[start] != L'\0';) {
        const std::wstring line = links.data() + start;
        start += line.size() + 1;
        const size_t comma = line.find(L',');
        if (comma != std::wstring::npos)
            faces.push_back(line.substr(comma + 1, line.find(L',', comma + 1) - comma - 1));
    }
    return faces;
}

// The characters of `text` that the font selected into `dc` lacks.
std::wstring Missing(HDC dc, const std::wstring& text)
{
    std::vector<WORD> glyphs(text.size());
    if (text.empty() || GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return text;
    std::wstring missing;
    for (size_t index = 0; index < text.size(); ++index) {
        if (glyphs[index] == 0xFFFF && missing.find(text[index]) == std::wstring::npos)
            missing += text[index];
    }
    return missing;
}

}  // namespace

std::wstring CharactersWithoutGlyph(HDC dc, const std::wstring& text)
{
    std::wstring missing = Missing(dc, text);
    LOGFONTW shape{};
    wchar_t face[LF_FACESIZE] = L"";
    if (missing.empty() || !GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof shape, &shape) ||
        !GetTextFaceW(dc, LF_FACESIZE, face))
        return missing;
    for (const std::wstring& linked : LinkedFaces(face)) {
        if (missing.empty())
            break;
        if (linked.empty() || linked.size() >= LF_FACESIZE)
            continue;
        linked.copy(shape.lfFaceName, linked.size());
        shape.lfFaceName[linked.size()] = L'\0';
        const CFont font(CreateFontIndirectW(&shape));
        const CSelection selection(dc, font.Get());
        // A face the system lacks is mapped to another, which the link would not use.
        wchar_t selected[LF_FACESIZE] = L"";
        if (GetTextFaceW(dc, LF_FACESIZE, selected) &&
            CompareStringOrdinal(selected, -1, shape.lfFaceName, -1, TRUE) == CSTR_EQUAL)
            missing = Missing(dc, missing);
    }
    return missing;
}
