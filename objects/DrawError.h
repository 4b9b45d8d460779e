#pragma once
// The red circle the rules check and the Find command put at each finding. It
// knows its finding's line in the findings list, so picking it selects that
// line. Markers are temporary: the sheet keeps them at the end of its list, never
// records them for undo and never writes them.
#include "objects/DrawingObject.h"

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
