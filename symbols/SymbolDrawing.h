#pragma once
// The drawings of symbol definitions: lists of drawing objects that a
// definition owns, read from and written to drawing elements ("Tavro") with
// the element reader and writer of the sheet that holds the definition.
#include <memory>
#include <vector>

#include "objects/DrawingObject.h"
#include "objects/ObserverView.h"

class CStream;
class CTavrinDoc;
class CXMLReader;
class CXMLWriter;

// Objects of one drawing, in painting order, owned by the list.
using SymbolDrawing = std::vector<std::unique_ptr<CDrawingObject>>;
// A drawing owned elsewhere (a definition's cached variant, a hierarchical
// symbol's drawing), walked as observer pointers while its owner keeps it.
using SymbolDrawingView = ObserverView<SymbolDrawing>;

// The objects a view shows, as they are now (a view follows its owner's changes).
inline std::vector<CDrawingObject*> ObserversOf(SymbolDrawingView drawing)
{
    return {drawing.begin(), drawing.end()};
}

// A drawing that takes the given new objects, in order.
template <class... Objects>
SymbolDrawing MakeSymbolDrawing(Objects*... objects)
{
    SymbolDrawing drawing;
    drawing.reserve(sizeof...(objects));
    (drawing.emplace_back(objects), ...);
    return drawing;
}

// Reads a drawing element the reader has just returned, up to its end,
// appending objects bound to the sheet (not added to its list). Sheet-level
// children (NAME, DETAILS, GRID) are taken into the sheet only when asked; the
// sheet's origin and the file ids of its tables stay as they were (the
// drawing's own entries map only its own objects). Without a sheet the
// element is passed over.
// Throws CXMLException on malformed input; out is then left as it was.
void ReadSymbolDrawingElement(CTavrinDoc* sheet, CXMLReader& reader, SymbolDrawing& out, bool takeSheetChildren);
// Writes one drawing element (the sheet's root name, "Tavro" without a sheet)
// holding the objects, in the objects-only form.
void WriteSymbolDrawingElement(CTavrinDoc* sheet, CXMLWriter& writer, const SymbolDrawing& objects);
// Writes the sheet as one drawing element in the form a library keeps it: the
// sheet's root element holding the FONT, STYLE, FILL and IMAGE entries its
// objects use, then the objects (an origin marker gives the drawing's
// ORIGIN). Read back into any sheet, the objects find their pens, fills,
// fonts and pictures again. The sheet's used flags are cleared first.
void WriteLibraryDrawingElement(CTavrinDoc& sheet, CXMLWriter& writer);
// While it lives, a library drawing read into the sheet leaves the sheet's load
// mapping (the file ids of its resource tables) as it was: a drawing fetched
// while a file is being read must not remap the ids of the objects still to
// come. The drawing's own entries stay in the tables as run-time entries.
class KeepResourceFileIds {
public:
    explicit KeepResourceFileIds(CTavrinDoc* sheet);
    ~KeepResourceFileIds();
    KeepResourceFileIds(const KeepResourceFileIds&) = delete;
    KeepResourceFileIds& operator=(const KeepResourceFileIds&) = delete;

private:
    CTavrinDoc* m_sheet;
    std::vector<std::vector<short>> m_ids;
    std::vector<bool> m_keep;
};
// When the stream starts with a legacy design header: reads its objects into
// out and returns true (throws, out untouched, when they cannot be read); the
// file ids of the sheet's tables stay as they were. Otherwise returns false
// with the stream where it was.
bool ReadLegacySymbolDrawing(CTavrinDoc* sheet, CStream& stream, SymbolDrawing& out);
// The placeholder's drawing: a rectangle from (0, 0) to (-40, -40).
void MakePlaceholderDrawing(CTavrinDoc* sheet, SymbolDrawing& out);

// A copy of the object bound to the sheet and left off the sheet's list, made
// as if the object were on that sheet. Null when the object makes no copy.
std::unique_ptr<CDrawingObject> CopyObjectForSheet(CDrawingObject& object, CTavrinDoc* sheet);
// A power pin that a design sheet hides (every sheet but a symbol editor's).
bool IsHiddenPowerPin(const CDrawingObject& object);
