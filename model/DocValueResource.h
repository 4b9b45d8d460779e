#pragma once
// The resource tables whose entries each hold one value (fonts, line styles, fill
// styles, pictures). An entry reads and writes its own value (ReadValueXml,
// ReadValueBinary, WriteValueXml) and compares it with another entry's
// (SameValue); reading a table's entries into the table, writing an entry's
// element content and telling equal entries apart are the same for all of them.
#include "model/DocResource.h"
#include "model/XMLReader.h"

#include <memory>

template <class Entry>
class CDocValueResource : public CDocResource {
public:
    bool IsEqual(const CDocResource& other) const override
    {
        const auto* entry = dynamic_cast<const Entry*>(&other);
        return entry && static_cast<const Entry&>(*this).SameValue(*entry);
    }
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
        wxString idText;
        const bool hasId = reader.GetAttribute(wxS("id"), idText);
        short fileId = -1;
        entry->ReadValueXml(reader, fileId);
        // Nothing can name an entry whose id is unusable (the reader reported it);
        // added as a run-time entry it would take the place of a later equal one.
        if (!hasId || fileId != -1)
            AddRead(std::move(entry), fileId);
    }

protected:
    std::unique_ptr<CDocResource> MakeEmpty() const override { return std::make_unique<Entry>(); }
};
