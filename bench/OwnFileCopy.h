#pragma once

#include <cstddef>
#include <vector>

// A file copy of the bench's own, weighed against CopyFileW: the source opened for sequential
// reading and read through one large buffer, the target made or overwritten (CREATE_ALWAYS, as
// CopyFileW without bFailIfExists) with the source's attributes, then given the source's last-write
// time. On failure it returns false with the GetLastError of the call that failed, and deletes a
// target it had begun to write.
class COwnFileCopy {
public:
    explicit COwnFileCopy(size_t bufferBytes) : m_buffer(bufferBytes) {}

    bool Copy(const wchar_t* source, const wchar_t* target);

private:
    std::vector<char> m_buffer;  // one for every file: no allocation per copy
};
