/*
 * Sends WM_DPICHANGED to a window of another process, with a rectangle that process can read.
 * SendScaleChange reserves memory there, copies the rectangle into it and sends the message;
 * CRemoteMemory releases the block on return.
 */
#include "launcher/tests/ScaleChange.h"

namespace {

// Memory in another process, given back when the owner goes.
class CRemoteMemory {
public:
    CRemoteMemory(HANDLE process, SIZE_T size)
        : m_process(process),
          m_address(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))
    {
    }
    ~CRemoteMemory()
    {
        if (m_address)
            VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
    }
    CRemoteMemory(const CRemoteMemory&) = delete;
    CRemoteMemory& operator=(const CRemoteMemory&) = delete;

    void* Get() const { return m_address; }

private:
    HANDLE m_process;
    void* m_address;
};

}  // namespace

bool SendScaleChange(HANDLE process, HWND window, int dotsPerInch, const RECT& rect)
{
    const CRemoteMemory remote(process, sizeof rect);
    if (!remote.Get())
        return false;
    SIZE_T written = 0;
    DWORD_PTR answer = 0;
    // Horizontal and vertical resolution are the same: 144 gives 0x00900090.
    const WPARAM resolution = MAKEWPARAM(dotsPerInch, dotsPerInch);
    // The message goes out only after the whole rectangle has been written.
    return WriteProcessMemory(process, remote.Get(), &rect, sizeof rect, &written) && written == sizeof rect &&
           SendMessageTimeoutW(window, WM_DPICHANGED, resolution, reinterpret_cast<LPARAM>(remote.Get()),
                               SMTO_ABORTIFHUNG, 10000, &answer) != 0;
}
