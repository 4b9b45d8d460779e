#pragma once
// The line-style and fill-style tables of a sheet (STYLE and FILL elements of design
// files; 12- and 8-byte records of legacy files).
#include "model/DocResource.h"
#include "model/StyleRecords.h"

class ListOfStyles : public CDocResource {
public:
    ListOfStyles() = default;  // style 0, thickness 1, colour 0
    explicit ListOfStyles(const LineStyleRecord& style) : m_style(style) {}

    const LineStyleRecord& GetStyle() const { return m_style; }
    void SetStyle(const LineStyleRecord& style) { m_style = style; }

    bool IsEqual(const CDocResource& other) const override;
    void WriteEntry(CTavrinDoc* owner, CXMLWriter& writer) const override;
    void ReadEntryBinary(CTavrinDoc* owner, CStream& stream, short fileId) override;
    void ReadEntryXml(CTavrinDoc* owner, CXMLReader& reader) override;

    virtual void ReadValueBinary(CStream& stream);
    virtual void ReadValueXml(CXMLReader& reader, short& fileId);
    virtual void WriteValueXml(CXMLWriter& writer) const;

private:
    LineStyleRecord m_style;
};

class ListOfFillStyles : public CDocResource {
public:
    ListOfFillStyles() = default;  // pattern -1 (no fill), colour 0
    explicit ListOfFillStyles(const FillStyleRecord& fill) : m_fill(fill) {}

    const FillStyleRecord& GetFill() const { return m_fill; }
    void SetFill(const FillStyleRecord& fill) { m_fill = fill; }

    bool IsEqual(const CDocResource& other) const override;
    void WriteEntry(CTavrinDoc* owner, CXMLWriter& writer) const override;
    void ReadEntryBinary(CTavrinDoc* owner, CStream& stream, short fileId) override;
    void ReadEntryXml(CTavrinDoc* owner, CXMLReader& reader) override;

    virtual void ReadValueBinary(CStream& stream);
    virtual void ReadValueXml(CXMLReader& reader, short& fileId);
    virtual void WriteValueXml(CXMLWriter& writer) const;

private:
    FillStyleRecord m_fill;
};
