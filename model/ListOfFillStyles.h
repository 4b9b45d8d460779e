#pragma once
// The fill-style table of a sheet (FILL elements of design files; 8-byte records of
// legacy files).
#include "model/DocValueResource.h"
#include "model/FillStyleRecord.h"

class ListOfFillStyles : public CDocValueResource<ListOfFillStyles> {
public:
    ListOfFillStyles() = default;  // pattern -1 (no fill), colour 0
    explicit ListOfFillStyles(const FillStyleRecord& fill) : m_fill(fill) {}

    const FillStyleRecord& GetFill() const { return m_fill; }
    void SetFill(const FillStyleRecord& fill) { m_fill = fill; }

    bool IsEqual(const CDocResource& other) const override;

    virtual void ReadValueBinary(CStream& stream);
    virtual void ReadValueXml(CXMLReader& reader, short& fileId);
    virtual void WriteValueXml(CXMLWriter& writer) const;

private:
    FillStyleRecord m_fill;
};
