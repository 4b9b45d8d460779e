#pragma once
// The resource tables whose entries each hold one value (fonts, line styles, fill
// styles, pictures). An entry reads and writes its own value (ReadValueXml,
// ReadValueBinary, WriteValueXml); reading a table's entries into the table and
// writing an entry's element content are the same for all of them.
#include "model/DocResource.h"

#include <memory>

template <class Entry>
class CDocValueResource : public CDocResource {
public:
    void WriteEntry(CTavrinDoc*, CXMLWriter& writer) const override
    {
        static_cast<const Entry&>(*this).WriteValueXml(writer);
    }
    void ReadEntryBinary(CTavrinDoc*, CStream& stream, short fileId) override
    {
        auto entry = std::make_unique<Entry>();
        entry->ReadValueBinary(stream);
        AddRead(std::move(entry), fileId);
    }
    void ReadEntryXml(CTavrinDoc*, CXMLReader& reader) override
    {
        auto entry = std::make_unique<Entry>();
        short fileId = -1;
        entry->ReadValueXml(reader, fileId);
        AddRead(std::move(entry), fileId);
    }
};
