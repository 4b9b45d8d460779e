#pragma once
// A stream over a growable byte array. Writes always append; reads go from the
// read position. Used for comparing objects by their XML bytes and for copies.
#include <vector>

#include "model/Stream.h"

using CByteArray = std::vector<BYTE>;

class CStreamMemory : public CStream {
public:
    CStreamMemory();
    ~CStreamMemory() override = default;

    void Flush() override {}
    void Close() override;
    void Write(const void* bytes, UINT count) override;
    UINT Read(void* buffer, UINT count) override;
    void SetPosition(int pos) override { m_position = pos; }
    int GetPosition() override { return m_position; }

    virtual CByteArray& GetData() { return m_data; }
    virtual bool Equals(const CStreamMemory& other) const;
    virtual bool NotEquals(const CStreamMemory& other) const { return !Equals(other); }

    const CByteArray& GetData() const { return m_data; }
    // The bytes as text (for XML held in memory).
    std::string_view View() const
    {
        return {reinterpret_cast<const char*>(m_data.data()), m_data.size()};
    }

    long long BytesRemaining() override;

protected:
    CByteArray m_data;
    int m_position = 0;
};
