#include "window/PictureFile.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/KernelHandle.h"
#include "window/DeviceContext.h"

namespace {

// Larger than any picture of the programs' sizes may be, whatever its format.
const LONGLONG kLargestFile = 16LL * 1024 * 1024;

bool ReadFileBytes(const std::wstring& path, std::vector<BYTE>& bytes)
{
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file.IsValid() || !GetFileSizeEx(file.Get(), &size) || size.QuadPart > kLargestFile)
        return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    return bytes.empty() || (ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                             read == bytes.size());
}

// 0 for `width` or `height`: any.
CBitmap ReadPicture(const std::wstring& path, int width, int height)
{
    // Read and checked here rather than by LoadImageW, which gives no picture for a file whose rows
    // are stored top-down (a negative height), as some editors write them.
    std::vector<BYTE> bytes;
    if (path.empty() || !ReadFileBytes(path, bytes) || bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))
        return CBitmap();
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    std::memcpy(&file, bytes.data(), sizeof file);
    std::memcpy(&info, bytes.data() + sizeof file, sizeof info);
    const WORD bits = info.biBitCount;
    const bool masks = info.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32);
    if (file.bfType != 0x4D42 || info.biSize < sizeof info || info.biWidth <= 0 || info.biHeight == 0 ||
        info.biWidth > 0x4000 || std::abs(info.biHeight) > 0x4000 || (width != 0 && info.biWidth != width) ||
        (height != 0 && std::abs(info.biHeight) != height) || info.biPlanes != 1 ||
        (info.biCompression != BI_RGB && !masks) ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return CBitmap();
    // The colour table (and the three masks of a plain header) follow the header.
    const size_t colours = bits <= 8 ? (info.biClrUsed != 0 ? info.biClrUsed : size_t{1} << bits) : info.biClrUsed;
    const size_t table = sizeof file + info.biSize + (masks && info.biSize == sizeof info ? 3 * sizeof(DWORD) : 0) +
                         colours * sizeof(RGBQUAD);
    const size_t stride = (static_cast<size_t>(info.biWidth) * bits + 31) / 32 * 4;
    if (colours > 256 || table > bytes.size() || file.bfOffBits < table || file.bfOffBits > bytes.size() ||
        bytes.size() - file.bfOffBits < stride * static_cast<size_t>(std::abs(info.biHeight)))
        return CBitmap();
    const auto* header = reinterpret_cast<const BITMAPINFO*>(bytes.data() + sizeof file);
    const CClientDC screen(nullptr);
    return CBitmap(CreateDIBitmap(screen.Get(), &header->bmiHeader, CBM_INIT, bytes.data() + file.bfOffBits, header,
                                  DIB_RGB_COLORS));
}

}  // namespace

CBitmap LoadPictureFile(const std::wstring& path, int width, int height)
{
    return ReadPicture(path, width, height);
}

CBitmap LoadPictureFile(const std::wstring& path)
{
    return ReadPicture(path, 0, 0);
}
