#pragma once
// A stream over one symbol record of a library database: reads deliver the
// record's stored bytes, writes collect the bytes of a new record that is stored
// once, at the first Flush (or at Close). The table work itself belongs to the
// database library, which supplies a CStreamDbRecord for the record.
#include <memory>

#include "model/StreamMemory.h"

class CStreamDbRecord {
public:
    virtual ~CStreamDbRecord() = default;
    // Reads the stored record: its "[Data]" bytes and its "[DefRotate]" value.
    virtual void Load(CByteArray& data, int& defRotate) = 0;
    // Replaces the record by a new one ("[Type]" 1, "[DrawRotate]" 0) holding the
    // bytes; returns the "[SymbolID]" the database assigned.
    virtual long Store(const CByteArray& data, int defRotate) = 0;
};

class CStreamDb : public CStreamMemory {
public:
    // A read-only stream loads the record at once; a writable one starts empty.
    CStreamDb(std::unique_ptr<CStreamDbRecord> record, bool readOnly, int defRotate);
    ~CStreamDb() override;

    // Stores the written bytes once; later flushes do nothing.
    void Flush() override;
    void Close() override;
    int GetDefRotate() override { return m_defRotate; }
    // Legacy drawing strings: a 32-bit length (1..65536) and that many bytes of
    // code page 1251 text, cut at the first zero byte. Any other length reads as
    // an empty string after consuming only the 4 length bytes.
    void ReadString(wxString& text) override;

    bool IsReadOnly() const { return m_readOnly; }
    // The id of the stored record after Flush, -1 before.
    long GetSymbolId() const { return m_symbolId; }

private:
    std::unique_ptr<CStreamDbRecord> m_record;
    bool m_readOnly;
    bool m_newRecord;
    int m_defRotate;
    long m_symbolId = -1;
};
