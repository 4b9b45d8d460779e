#pragma once
// An invisible text anchored at a point that takes no part in the circuit, read
// from "TAG" elements and legacy records and written back unchanged.
#include "objects/DrawingObject.h"

class CObjectFactory;

class CDrawTag : public CDrawingObject {
public:
    explicit CDrawTag(CTavrinDoc* sheet);
    CDrawTag(const CDrawTag& other);

    void LoadBinary(CStream& stream) override;
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    // Never picked by pointing; a rubber band (IsInsideRect) still catches it.
    bool IntersectsRect(double x1, double x2, double y1, double y2) const override;
    int GetKind() const override { return KIND_TAG; }
    // Tags are never placed, but undo and duplication need a true copy.
    std::unique_ptr<CDrawingObject> Copy() const override;

    void SetText(const wxString& text) { m_text = text; }
    const wxString& GetText() const { return m_text; }

    static wxString GetTag() { return wxS("TAG"); }

private:
    wxString m_text;
};

// "TAG" and legacy record 48.
void RegisterTagObjects(CObjectFactory& factory);
