#pragma once
// The line-style table of a sheet (STYLE elements of design files; 12-byte records
// of legacy files).
#include "model/DocValueResource.h"
#include "model/LineStyleRecord.h"

class ListOfStyles : public CDocValueResource<ListOfStyles> {
public:
    ListOfStyles() = default;  // style 0, thickness 1, colour 0
    explicit ListOfStyles(const LineStyleRecord& style) : m_style(style) {}

    const LineStyleRecord& GetStyle() const { return m_style; }
    void SetStyle(const LineStyleRecord& style) { m_style = style; }

    bool IsEqual(const CDocResource& other) const override;

    virtual void ReadValueBinary(CStream& stream);
    virtual void ReadValueXml(CXMLReader& reader, short& fileId);
    virtual void WriteValueXml(CXMLWriter& writer) const;

private:
    LineStyleRecord m_style;
};
