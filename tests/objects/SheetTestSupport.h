#pragma once
// Small objects and a stand-in design document for the sheet tests.
#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/DrawingObject.h"
#include "objects/ReferenceHolder.h"
#include "objects/SheetOwner.h"
#include "objects/TavrinDoc.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes a 32-bit integer in the legacy files' order (low byte first) byte by
// byte, so that readers are tested against the format, not the stream's writer.
inline void PutInt32(CStreamMemory& s, std::int32_t v)
{
    unsigned char bytes[4];
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(u >> (8 * i));
    s.Write(bytes, 4);
}

// A point-like object with a text; its kind is chosen at construction so one
// class can stand for wires, junctions, error markers and the origin marker.
// Element name "TESTPOINT" (kind in the "kind" attribute).
class CTestPoint : public CDrawingObject {
public:
    explicit CTestPoint(CTavrinDoc* sheet, int kind = 43, CDoublePoint a = {0, 0}, CDoublePoint b = {0, 0},
                        wxString text = wxS("p"));
    CTestPoint(const CTestPoint&) = default;

    int GetKind() const override { return m_kind; }
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<CTestPoint>(*this); }
    bool IsEmpty() const override { return m_text == wxS("empty"); }
    bool IsDrawingAid() const override { return m_kind == KIND_ORIGIN || m_kind == KIND_RULER; }
    void BeginConnectionPoints(CConnectionIterator& it) override { it.position = 0; }
    bool NextConnectionPoint(CConnectionIterator& it) override;
    void OnUndoRecord(int kind) override { undoCalls.push_back(kind); }
    void MarkResourcesUsed() override;

    int m_kind;
    wxString m_text;
    short m_font = -1;  // font id used (written when >= 0)
    std::vector<int> undoCalls;
};

// A placed symbol stand-in (kind 50) with a reference that deletion resets.
class CTestSymbol : public CDrawingObject, public CReferenceHolder {
public:
    explicit CTestSymbol(CTavrinDoc* sheet, wxString reference = wxS("U1"));
    CTestSymbol(const CTestSymbol&) = default;

    int GetKind() const override { return KIND_SYMBOL; }
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<CTestSymbol>(*this); }
    bool NeedsReferenceReset() const override { return m_reference != wxS("U?"); }
    void ResetReference() override { m_reference = wxS("U?"); }

    wxString m_reference;
};

// A sheet that holds a symbol's drawing, as the symbol editor's sheets do.
class CTestSymbolSheet : public CTavrinDoc {
public:
    using CTavrinDoc::CTavrinDoc;
    bool IsSymbolSheet() const override { return true; }
};

// Registers TESTPOINT, TESTSYMBOL and, when the object families have not,
// ORIGIN and JUNCTION.
void RegisterSheetTestObjects();

// Records what the sheet sends to its design document.
class CFakeDesign : public CSheetOwner {
public:
    void OnSheetUpdate(int hint, const doc_invalidrect* object) override
    {
        hints.push_back(hint);
        if (object) {
            rects.push_back(*object);
            const CDoubleRect& r = object->m_rect;
            repaints.push_back({r.left, r.top, r.right, r.bottom, static_cast<double>(object->m_margin),
                                hint == HINT_INVALIDATE_ERASE ? 1 : 0});
        }
    }
    void MarkChangedBeside() override { modified = true; }
    void UpdateFrameTitles() override { ++titleUpdates; }
    wxString GetDesignPath() const override { return path; }

    // A repaint request (hints 101 and 102) as the sheet received it.
    struct Repaint {
        double left, top, right, bottom, margin;
        int erase;
    };

    std::vector<int> hints;
    std::vector<doc_invalidrect> rects;
    std::vector<Repaint> repaints;
    bool modified = false;  // a change beside the history was marked
    int titleUpdates = 0;
    wxString path;
};

// The sheet element as the design save writes it; without the header (written
// the same each time) only its objects.
std::string SheetXml(CTavrinDoc& sheet, bool header = true);
// Loads a sheet element (as SheetXml writes it) into the sheet, as the design
// reader does; LoadXml's answer.
bool LoadSheetXml(CTavrinDoc& sheet, const std::string& xml);
// The objects of a sheet element read with the records applied to the sheet,
// without joining it (ReadXml with apply and options).
CTavrinDoc::ObjectVector ReadSheetObjects(CTavrinDoc& sheet, const std::string& xml);
// Texts of the objects in list order (kind 6 objects as "E:text").
std::vector<std::string> ObjectTexts(const CTavrinDoc& sheet);
