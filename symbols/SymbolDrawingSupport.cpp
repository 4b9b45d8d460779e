#include "symbols/SymbolDrawingSupport.h"

#include "model/GridSettings.h"
#include "model/SymbolDrawingSupport.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/DrawSquare.h"
#include "objects/DrawingObject.h"
#include "objects/LegacyDesignReader.h"
#include "objects/TavrinDoc.h"
#include "symbols/DrawPin.h"

namespace {

// Hands objects read into a sheet's vector over to a drawing list.
void Release(CTavrinDoc::ObjectVector& objects, SymbolDrawing& out)
{
    out.reserve(out.size() + objects.size());
    for (auto& object : objects)
        out.push_back(object.release());
    objects.clear();
}

// The sheet's origin survives reading a drawing into it: an origin marker of a
// symbol drawing belongs to the drawing (it gives the variant's origin point),
// never to the sheet that holds the definition.
class KeepOrigin {
public:
    explicit KeepOrigin(CTavrinDoc& sheet) : m_sheet(sheet), m_origin(sheet.GetOptions().IsOriginSet()
                                                                          ? sheet.GetOptions().GetOrigin()
                                                                          : CDoublePoint())
    {
    }
    ~KeepOrigin() { m_sheet.GetOptions().SetOrigin(m_origin); }
    KeepOrigin(const KeepOrigin&) = delete;
    KeepOrigin& operator=(const KeepOrigin&) = delete;

private:
    CTavrinDoc& m_sheet;
    CDoublePoint m_origin;
};

const CDrawPin* AsPin(const CDrawingObject* object)
{
    return object && object->GetKind() == KIND_PIN ? dynamic_cast<const CDrawPin*>(object) : nullptr;
}

class SymbolDrawingSupport final : public CSymbolDrawingSupport {
public:
    void DeleteObjects(SymbolDrawing& objects) override
    {
        for (CDrawingObject* object : objects)
            delete object;
        objects.clear();
    }

    void ReadDrawingElement(CTavrinDoc* sheet, CXMLReader& reader, SymbolDrawing& out,
                            bool takeSheetChildren) override
    {
        // Objects take their resources from a sheet; without one the element is
        // passed over.
        if (!sheet)
            return;
        CTavrinDoc::ObjectVector objects;
        {
            KeepOrigin origin(*sheet);
            sheet->ReadXml(reader, takeSheetChildren, objects, true, true, false);
        }
        Release(objects, out);
    }

    void WriteDrawingElement(CTavrinDoc* sheet, CXMLWriter& writer, const SymbolDrawing& objects) override
    {
        if (sheet) {
            const CTavrinDoc::ObjectList list(objects.begin(), objects.end());
            sheet->WriteXml(writer, list, false, false, false, true);
            return;
        }
        // The same objects-only form without a sheet to name the root.
        writer.AddTag(wxS("Tavro"));
        for (const CDrawingObject* object : objects) {
            const int kind = object->GetKind();
            if (kind == KIND_ERROR || (object->IsDrawingAid() && kind != KIND_ORIGIN))
                continue;
            object->SaveXml(writer);
        }
        writer.CloseTag();
    }

    bool ReadLegacyDrawing(CTavrinDoc* sheet, CStream& stream, SymbolDrawing& out) override
    {
        if (!HasLegacyHeader(stream))
            return false;
        const auto& reader = CTavrinDoc::GetLegacyObjectReader();
        if (!sheet || !reader)
            throw CStreamException(wxS("A legacy symbol drawing cannot be read here"));
        CTavrinDoc::ObjectVector objects;
        bool read = false;
        // Only the objects are wanted: the sheet keeps its own options and grid.
        if (!reader(*sheet, stream, false, objects, read) || !read)
            throw CStreamException(wxS("The legacy symbol drawing cannot be read"));
        Release(objects, out);
        return true;
    }

    void MakePlaceholderDrawing(CTavrinDoc* sheet, SymbolDrawing& out) override
    {
        auto* square = new CDrawSquare(sheet, KIND_RECTANGLE);
        square->a = CDoublePoint(0, 0);
        square->b = CDoublePoint(-40, -40);
        square->placing = 0;
        out.push_back(square);
    }

    wxString DefaultReference(CTavrinDoc* sheet) override
    {
        return sheet ? sheet->GetDefaultReference() : wxString(wxS("H?"));
    }

    CDrawingObject* CloneForSheet(CDrawingObject* object, CTavrinDoc* sheet) override
    {
        // The sheet's clone: the copy is made as a copy for the sheet and taken
        // off its list again, so the sheet is left as it was.
        CTavrinDoc* own = object->GetSheet();
        object->SetSheet(sheet);
        CDrawingObject* copy = nullptr;
        try {
            copy = sheet ? sheet->CloneForUndo(object) : object->Clone();
        } catch (...) {
            object->SetSheet(own);
            throw;
        }
        object->SetSheet(own);
        if (copy)
            copy->SetSheet(sheet);
        return copy;
    }

    CTavrinDoc* GetObjectSheet(const CDrawingObject* object) override { return object->GetSheet(); }
    int GetKind(const CDrawingObject* object) override { return object->GetKind(); }
    CDoublePoint GetA(const CDrawingObject* object) override { return object->a; }
    CDoublePoint GetB(const CDrawingObject* object) override { return object->b; }
    void Offset(CDrawingObject* object, double dx, double dy) override { object->Offset(dx, dy); }

    int GetPinPart(const CDrawingObject* pin) override
    {
        const CDrawPin* p = AsPin(pin);
        return p ? p->GetPart() : 0;
    }
    bool IsPowerPin(const CDrawingObject* pin) override
    {
        const CDrawPin* p = AsPin(pin);
        return p && p->IsPowerPin();
    }
    bool IsHiddenPowerPin(const CDrawingObject* pin) override
    {
        const CDrawPin* p = AsPin(pin);
        if (!p || !p->IsPowerPin())
            return false;
        const CTavrinDoc* sheet = p->GetSheet();
        return !(sheet && sheet->IsSymbolSheet());
    }
    void ShowPowerPinAsOrdinary(CDrawingObject* pin) override
    {
        if (auto* p = const_cast<CDrawPin*>(AsPin(pin)))
            p->ShowAsOrdinary();
    }

    CDoublePoint Snap(CTavrinDoc* sheet, const CDoublePoint& p) override { return Grid(sheet).SnapPoint(p); }
    double GridStep(CTavrinDoc* sheet) override { return Grid(sheet).GetStep(); }

private:
    static CGridSettings Grid(const CTavrinDoc* sheet) { return sheet ? sheet->GetGrid() : CGridSettings(); }
};

}  // namespace

void InstallSymbolDrawingSupport()
{
    // Never destroyed: definitions held by static objects may outlive any
    // static of this file.
    static auto* support = new SymbolDrawingSupport;
    CSymbolDrawingSupport::Install(support);
}
