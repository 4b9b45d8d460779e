/*
 * Keeps the bytes in one vector: Write appends whatever the read position, Read copies forward
 * from the position and advances it, and Close only rewinds, so written data can be read back.
 */
#include "model/StreamMemory.h"

#include <algorithm>
#include <cstring>

CStreamMemory::CStreamMemory()
{
    m_data.reserve(8192);
}

void CStreamMemory::Close()
{
    Flush();
    m_position = 0;
}

void CStreamMemory::Write(const void* bytes, UINT count)
{
    if (count == 0)
        return;
    const BYTE* p = static_cast<const BYTE*>(bytes);
    m_data.insert(m_data.end(), p, p + count);
}

UINT CStreamMemory::Read(void* buffer, UINT count)
{
    // The position is set unchecked; a negative or past-the-end one reads nothing.
    if (m_position < 0 || static_cast<size_t>(m_position) >= m_data.size() || count == 0)
        return 0;
    // Copies at most what remains: with 10 bytes held and position 7, a count of 5 copies 3 bytes
    // and leaves the position at 10.
    const size_t n = std::min<size_t>(count, m_data.size() - static_cast<size_t>(m_position));
    std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += static_cast<int>(n);
    return static_cast<UINT>(n);
}

bool CStreamMemory::Equals(const CStreamMemory& other) const
{
    return m_data == other.m_data;
}

long long CStreamMemory::BytesRemaining()
{
    if (m_position < 0 || static_cast<size_t>(m_position) >= m_data.size())
        return 0;
    return static_cast<long long>(m_data.size() - static_cast<size_t>(m_position));
}
