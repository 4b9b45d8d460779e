#include "model/StreamDb.h"

#include <algorithm>
#include <cstring>

CStreamDb::CStreamDb(std::unique_ptr<CStreamDbRecord> record, bool readOnly, int defRotate)
    : m_record(std::move(record)), m_readOnly(readOnly), m_newRecord(!readOnly), m_defRotate(defRotate)
{
    if (m_readOnly && m_record)
        m_record->Load(m_data, m_defRotate);
}

CStreamDb::~CStreamDb()
{
    // Storing may fail; a destructor must not throw, and an explicit Close or
    // Flush by the writer is the place where such failures are seen.
    try {
        Close();
    } catch (...) {
    }
}

void CStreamDb::Flush()
{
    if (m_readOnly)
        return;
    // Read-only from here on, even when storing fails: the record is stored once.
    m_readOnly = true;
    const bool isNew = m_newRecord;
    m_newRecord = false;
    if (m_record) {
        long id = m_record->Store(m_data, m_defRotate);
        if (isNew)
            m_symbolId = id;
    }
}

void CStreamDb::Close()
{
    Flush();
    m_position = 0;
}

void CStreamDb::ReadString(wxString& text)
{
    text.clear();
    std::int32_t n;
    if (!ReadInt32(n) || n < 1 || n > 65536)
        return;
    std::vector<BYTE> bytes(static_cast<size_t>(n));
    UINT got = Read(bytes.data(), static_cast<UINT>(n));
    const BYTE* begin = bytes.data();
    const BYTE* end = begin + got;
    const BYTE* zero = std::find(begin, end, BYTE(0));
    text = pelmar::FromCp1251(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(zero - bytes.data()));
}
