#pragma once
// Two small point objects that take no part in the circuit.
//
// CDrawError: the red circle the rules check and the Find command put at each
// finding. It knows its finding's line in the findings list, so picking it
// selects that line. Markers are temporary: the sheet keeps them at the end of
// its list, never records them for undo and never writes them.
//
// CDrawTag: an invisible text anchored at a point, read from "TAG" elements and
// legacy records and written back unchanged.
#include "objects/DrawingObject.h"


class CObjectFactory;

class CDrawError : public CDrawingObject {
public:
    CDrawError(CTavrinDoc* sheet, CDoublePoint point, int finding);
    CDrawError(const CDrawError& other);

    bool IntersectsRect(double x1, double x2, double y1, double y2) const override;
    bool HasProperties() const override { return true; }
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return KIND_ERROR; }
    // Selects the finding's line in the findings list.
    void ShowProperties(int mode) override;
    void EndEdit() override {}
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    std::unique_ptr<CDrawingObject> Copy() const override;

    int GetFinding() const { return m_finding; }

private:
    int m_finding;
};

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

// "TAG" and legacy record 48 (error markers are never stored).
void RegisterErrorObjects(CObjectFactory& factory);
