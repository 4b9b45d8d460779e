#pragma once
// A stream over a file on disk, loading or storing. Reads and writes are
// buffered, so pulling one byte at a time is cheap. A storing stream writes to a
// temporary file that replaces the target atomically when the stream is closed;
// a stream destroyed without Close leaves the old file untouched.
#include <cstdio>
#include <memory>
#include <vector>

#include "model/Stream.h"

namespace pelmar {
class AtomicFile;
}

class CStreamFile : public CStream {
public:
    enum Mode { load, store };

    // Opens the file in the given mode. Failures throw CStreamException.
    CStreamFile(const wxString& path, Mode mode);
    ~CStreamFile() override;
    CStreamFile(const CStreamFile&) = delete;
    CStreamFile& operator=(const CStreamFile&) = delete;

    void Flush() override;
    // A storing stream flushes and commits the file (throws on failure); a loading
    // stream closes its file. Further use after Close is an error.
    void Close() override;
    void Write(const void* bytes, UINT count) override;
    UINT Read(void* buffer, UINT count) override;
    // Loading streams seek; storing streams support only the current end.
    void SetPosition(int pos) override;
    int GetPosition() override;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    // The path of the file under the stream.
    const wxString& GetFile() const { return m_path; }
    // Size of a loading stream's file in bytes.
    long long GetLength() const { return m_fileSize; }

    long long BytesRemaining() override;

private:
    void FlushWrites();
    wxString WriteError() const;
    bool Refill();

    wxString m_path;
    Mode m_mode;
    std::FILE* m_in = nullptr;
    std::unique_ptr<pelmar::AtomicFile> m_out;
    std::vector<BYTE> m_buffer;
    size_t m_bufPos = 0;   // next byte of the read buffer
    size_t m_bufLen = 0;   // bytes held in the read buffer / pending in the write buffer
    long long m_bufStart = 0;  // file offset of the buffer's first byte
    long long m_fileSize = 0;
    bool m_closed = false;
};
