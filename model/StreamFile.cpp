/*
 * A buffered file stream with one direction per object. In load mode it reads the file through
 * stdio into a 64 KiB buffer. In store mode it collects writes in the same buffer and passes them
 * to an AtomicFile, which Close commits. m_bufStart is the file offset of the buffer's first byte.
 * A position is m_bufStart plus m_bufPos when loading, or plus m_bufLen when storing.
 */
#include "model/StreamFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/StringTable.h"

namespace {
constexpr size_t kBufferSize = 64 * 1024;

wxString ErrnoText(int err)
{
    return wxString::FromUTF8(std::strerror(err));
}
}  // namespace

CStreamFile::CStreamFile(const wxString& path, Mode mode) : m_path(path), m_mode(mode)
{
    m_buffer.resize(kBufferSize);
    if (mode == load) {
        m_in = std::fopen(path.fn_str(), "rb");
        if (!m_in)
            throw CStreamException(pelmar::ResourceText(2605, {path, ErrnoText(errno)}));
        // The size is taken once, at opening, and bounds BytesRemaining.
        struct stat st;
        if (fstat(fileno(m_in), &st) == 0)
            m_fileSize = st.st_size;
    } else {
        m_out = std::make_unique<pelmar::AtomicFile>(path);
        if (!m_out->IsOpen())
            throw CStreamException(m_out->Error());
    }
}

// What a failed write says: the atomic file's own reason, which names the file.
wxString CStreamFile::WriteError() const
{
    if (m_out && !m_out->Error().empty())
        return m_out->Error();
    return pelmar::ResourceText(2602, {m_path});
}

CStreamFile::~CStreamFile()
{
    if (m_in)
        std::fclose(m_in);
    // A storing stream that was never closed is discarded by the atomic file.
}

void CStreamFile::FlushWrites()
{
    if (m_mode != store || m_bufLen == 0)
        return;
    if (!m_out || !m_out->Write(m_buffer.data(), m_bufLen))
        throw CStreamException(WriteError());
    // Advancing m_bufStart keeps GetPosition equal to the number of bytes written so far.
    m_bufStart += static_cast<long long>(m_bufLen);
    m_bufLen = 0;
}

void CStreamFile::Flush()
{
    if (!m_closed)
        FlushWrites();
}

void CStreamFile::Close()
{
    if (m_closed)
        return;
    if (m_mode == store) {
        FlushWrites();
        // Marked closed before Commit, so a failed commit is not retried and later writes throw.
        m_closed = true;
        if (!m_out->Commit())
            throw CStreamException(WriteError());
    } else {
        m_closed = true;
        if (m_in)
            std::fclose(m_in);
        // Cleared so the destructor does not close the file a second time.
        m_in = nullptr;
    }
}

void CStreamFile::Write(const void* bytes, UINT count)
{
    if (m_mode != store || m_closed)
        throw CStreamException(pelmar::ResourceText(2606, {m_path}));
    const BYTE* p = static_cast<const BYTE*>(bytes);
    // Writes of 64 KiB or more first flush what is buffered, then go straight to the file, so the
    // bytes stay in order. For example, with 100 bytes buffered, a 70000-byte write first writes
    // those 100.
    if (count >= kBufferSize) {
        FlushWrites();
        if (!m_out->Write(p, count))
            throw CStreamException(WriteError());
        m_bufStart += count;
        return;
    }
    if (m_bufLen + count > kBufferSize)
        FlushWrites();
    std::memcpy(m_buffer.data() + m_bufLen, p, count);
    m_bufLen += count;
}

bool CStreamFile::Refill()
{
    if (!m_in)
        return false;
    // The finished buffer's length moves m_bufStart past it. After a seek m_bufLen is 0, so
    // m_bufStart stays at the sought offset.
    m_bufStart += static_cast<long long>(m_bufLen);
    m_bufPos = 0;
    m_bufLen = std::fread(m_buffer.data(), 1, m_buffer.size(), m_in);
    if (m_bufLen == 0 && std::ferror(m_in))
        throw CStreamException(pelmar::ResourceText(2607, {m_path, ErrnoText(errno)}));
    return m_bufLen > 0;
}

UINT CStreamFile::Read(void* buffer, UINT count)
{
    if (m_mode != load || m_closed)
        return 0;
    BYTE* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    // Copies across refills until count bytes have arrived or the file ends; a short count means
    // end of file.
    while (done < count) {
        if (m_bufPos >= m_bufLen && !Refill())
            break;
        const size_t n = std::min<size_t>(count - done, m_bufLen - m_bufPos);
        std::memcpy(out + done, m_buffer.data() + m_bufPos, n);
        m_bufPos += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CStreamFile::SetPosition(int pos)
{
    // Store streams cannot seek: only the current position is accepted.
    if (m_mode == store) {
        if (pos != GetPosition())
            throw CStreamException(pelmar::ResourceText(2608, {m_path}));
        return;
    }
    if (m_closed || !m_in || pos < 0)
        throw CStreamException(pelmar::ResourceText(2608, {m_path}));
    // A position inside the loaded buffer, or just past its end, is served without seeking; at the
    // end, the next Read refills.
    if (pos >= m_bufStart && pos <= m_bufStart + static_cast<long long>(m_bufLen)) {
        m_bufPos = static_cast<size_t>(pos - m_bufStart);
        return;
    }
    if (fseeko(m_in, pos, SEEK_SET) != 0)
        throw CStreamException(pelmar::ResourceText(2609, {m_path, ErrnoText(errno)}));
    m_bufStart = pos;
    m_bufPos = m_bufLen = 0;
}

int CStreamFile::GetPosition()
{
    const long long pos = m_mode == store ? m_bufStart + static_cast<long long>(m_bufLen)
                                          : m_bufStart + static_cast<long long>(m_bufPos);
    // Clamped to INT_MAX for CStream's int interface.
    return static_cast<int>(std::min<long long>(pos, INT_MAX));
}

long long CStreamFile::BytesRemaining()
{
    // Store streams and closed streams report 0 bytes left, not -1.
    if (m_mode != load || m_closed)
        return 0;
    return std::max<long long>(0, m_fileSize - (m_bufStart + static_cast<long long>(m_bufPos)));
}
