#pragma once
// The drawing of one library element as it travels between stores: read from a
// store's stream (legacy objects or XML), from a library file's SYMBOL element,
// or made by the symbol editor, and written back as the XML a database library
// keeps ("Tavro", or "TavroSheets" with one "Tavro" per part, each holding the
// font, line, fill and picture entries its objects use). It holds its
// objects on a scratch sheet of its own, so a drawing can be carried without
// any design open.
#include <memory>
#include <vector>

#include "model/Stream.h"
#include "symbols/LibraryStoreNameSet.h"
#include "symbols/SymbolDrawing.h"

class CTavrinDoc;

class CLibraryDrawing final : public CLibraryDrawingReader {
public:
    CLibraryDrawing();
    ~CLibraryDrawing() override;
    CLibraryDrawing(const CLibraryDrawing&) = delete;
    CLibraryDrawing& operator=(const CLibraryDrawing&) = delete;

    // Reads the drawing from the element's store; false (and an empty drawing)
    // when the store gives no stream or the stream holds no readable drawing.
    bool LoadFrom(const CLibraryStoreNameSet& element);
    // Reads a drawing from a stream in any form a store may hold.
    bool LoadFrom(CStream& stream);
    // Takes the objects as one drawing shared by every part (the symbol editor,
    // tests).
    void SetSharedDrawing(SymbolDrawing objects);

    // CLibraryDrawingReader: the drawing elements of a library file's SYMBOL.
    void ReadSharedDrawing(CXMLReader& reader) override;
    void ReadPartDrawings(CXMLReader& reader) override;

    // The drawing element(s) inside an open SYMBOL (an empty "Tavro" for an
    // empty drawing).
    void WriteXml(CXMLWriter& writer) const;
    // A whole XML document holding the drawing, as a database keeps it.
    std::vector<BYTE> ToBytes() const;

    bool IsEmpty() const;
    bool HasDrawingPerPart() const { return m_perPart; }
    const std::vector<SymbolDrawing>& GetDrawings() const { return m_drawings; }
    CTavrinDoc* GetSheet() const { return m_sheet.get(); }

private:
    std::unique_ptr<CTavrinDoc> m_sheet;
    std::vector<SymbolDrawing> m_drawings;
    bool m_perPart = false;
};
