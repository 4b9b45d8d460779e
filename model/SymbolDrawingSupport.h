#pragma once
// What a symbol definition needs of drawing objects and sheets, which live in
// libraries above this one. The symbol library installs one implementation at
// start (CSymbolDrawingSupport::Install); until then Get() returns null and a
// definition keeps no drawings.
#include "model/DesignFileSymbol.h"

class CSymbolDrawingSupport {
public:
    virtual ~CSymbolDrawingSupport() = default;

    static void Install(CSymbolDrawingSupport* support);  // not owned; null removes
    static CSymbolDrawingSupport* Get();

    // Deletes the objects of the list and empties it.
    virtual void DeleteObjects(SymbolDrawing& objects) = 0;
    // Reads a drawing element ("Tavro") the reader has just returned, up to its
    // end, appending objects bound to the sheet (not added to its list).
    // Sheet-level children (NAME, DETAILS, GRID) are taken into the sheet only
    // when asked. Throws CXMLException on malformed input; out is then left as
    // it was.
    virtual void ReadDrawingElement(CTavrinDoc* sheet, CXMLReader& reader, SymbolDrawing& out,
                                    bool takeSheetChildren) = 0;
    // Writes one drawing element (the sheet's root name) holding the objects, in
    // the objects-only form.
    virtual void WriteDrawingElement(CTavrinDoc* sheet, CXMLWriter& writer, const SymbolDrawing& objects) = 0;
    // When the stream starts with a legacy design header: reads its objects into
    // out and returns true (throws, out untouched, when they cannot be read).
    // Otherwise returns false with the stream where it was.
    virtual bool ReadLegacyDrawing(CTavrinDoc* sheet, CStream& stream, SymbolDrawing& out) = 0;
    // The placeholder's drawing: a rectangle from (0, 0) to (-40, -40).
    virtual void MakePlaceholderDrawing(CTavrinDoc* sheet, SymbolDrawing& out) = 0;
    // The sheet's default reference prefix ("H?" on design sheets).
    virtual wxString DefaultReference(CTavrinDoc* sheet) = 0;

    // Object questions and changes used to build variants.
    virtual CDrawingObject* CloneForSheet(CDrawingObject* object, CTavrinDoc* sheet) = 0;
    virtual CTavrinDoc* GetObjectSheet(const CDrawingObject* object) = 0;
    virtual int GetKind(const CDrawingObject* object) = 0;
    virtual CDoublePoint GetA(const CDrawingObject* object) = 0;
    virtual CDoublePoint GetB(const CDrawingObject* object) = 0;
    virtual void Offset(CDrawingObject* object, double dx, double dy) = 0;
    // Pins: part; shape "Power" (4); whether it is hidden as a power pin (shape
    // 4 on a sheet that is no symbol-editor sheet); turning a power pin into an
    // ordinary one.
    virtual int GetPinPart(const CDrawingObject* pin) = 0;
    virtual bool IsPowerPin(const CDrawingObject* pin) = 0;
    virtual bool IsHiddenPowerPin(const CDrawingObject* pin) = 0;
    virtual void ShowPowerPinAsOrdinary(CDrawingObject* pin) = 0;
    // The sheet grid's snap and step (spacing / 10); a new grid's without a sheet.
    virtual CDoublePoint Snap(CTavrinDoc* sheet, const CDoublePoint& p) = 0;
    virtual double GridStep(CTavrinDoc* sheet) = 0;
};
