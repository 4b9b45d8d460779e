#pragma once
// A library element being edited, or carried between stores: its name set
// and its drawing, one tab per part of the package ("Part A", "Part B"...).
// The drawing is either one sheet shared by every part (the tabs change the
// current part of that sheet, whose pins say which part they belong to) or
// one sheet per part, whose pins are all that part's (a new one names it).
// It is the one reader and writer of an element's drawing as stores keep it:
// a legacy binary stream, or XML with root "Tavro" (shared) or "TavroSheets"
// holding one "Tavro" per part, each in the library form (the FONT, STYLE,
// FILL and IMAGE entries its objects use, then the objects).
//
// It opens no window and asks nothing by itself. What needs the user is a
// question its caller supplies:
// - Save takes the symbol properties dialog (ElementQuestion), shown on the
//   element's name set with PPP already set to the part count;
// - changing the current part of a shared drawing may ask whether to copy
//   the pins (message 1012, SetCopyPinsQuestion);
// - the mode switch answers Refused where the editor shows message 1025;
// - the parts dialog's value goes to SetPartsInPackage.
// Window-less documents (XML import, conversions, the library document's
// copies) are filled by the opening constructor or ReadXml and handed to
// CLibraryStore::StoreSymbol.
#include <functional>
#include <memory>
#include <vector>

#include "model/Stream.h"
#include "objects/MultiSheetDoc.h"
#include "symbols/LibraryStoreNameSet.h"

class CLibraryStore;
class CTavrinSymbolDoc;
class CXMLReader;
class CXMLWriter;

class CTavrinMultiSymbolDoc final : public CMultiSheetDoc, public CLibraryDrawingReader {
public:
    // The parts dialog allows 1 to 26 parts (A to Z).
    static constexpr int kMaxParts = 26;

    // The properties dialog on the element: true on "Сохранить" (the element
    // may have been changed), false on Cancel.
    using ElementQuestion = std::function<bool(CLibraryStoreNameSet& element)>;
    // A Yes/No question: true on Yes.
    using YesNoQuestion = std::function<bool()>;
    // Whether to store an element whose drawing was read with errors (what
    // was met is in the document's report): true to store what was read.
    using ReadErrorsQuestion = std::function<bool(const CTavrinMultiSymbolDoc& symbol)>;

    enum class SaveResult {
        Stored,     // the store took the element (it has its new id)
        Cancelled,  // the properties dialog or the question about read errors said no
        NotStored,  // no store, or the store refused or failed: its report says why
                    // (a legacy file library stores nothing and says nothing)
    };
    enum class ModeSwitch {
        Unchanged,  // already in the asked mode
        Switched,
        Refused,  // more than one part: the editor shows message 1025
    };

    // A new element: one empty shared sheet, no store, no names, one part.
    CTavrinMultiSymbolDoc();
    // Opens the element: its names are copied and its drawing read through
    // the element's own store; the document belongs to store (the one Save
    // stores into, which may be another library). An element without a
    // drawing (a new one) gets one empty sheet; a drawing that cannot be read
    // too, with the reason in the file report. Pass the store's own element:
    // a store may fill the names' attributes only when the drawing is read.
    CTavrinMultiSymbolDoc(CLibraryStore* store, const CLibraryStoreNameSet& element);
    ~CTavrinMultiSymbolDoc() override;

    // ---- the element ------------------------------------------------------------
    CLibraryStoreNameSet& GetElement() { return m_element; }
    const CLibraryStoreNameSet& GetElement() const { return m_element; }
    CLibraryStore* GetStore() const { return m_store; }
    // The element's first name (empty without names): the save-modified
    // prompt (message 61699) names it.
    wxString GetElementName() const;
    // The window title, "Symbol - " and the first name.
    wxString GetTitle() const;
    bool HasDrawingPerPart() const { return m_perPart; }
    int GetPartCount() const { return m_partCount; }
    CTavrinSymbolDoc* GetSymbolSheet(int index) const;

    // ---- the drawing ------------------------------------------------------------
    // Reads a drawing stream in any form a store keeps: a legacy binary sheet
    // (shared; as many parts as its pins need, at most kMaxParts), or XML with
    // root "TavroSheets" or "Tavro". False when the stream holds none of them;
    // the document is then one empty sheet. Errors of the readers propagate.
    bool ReadStream(CStream& stream);
    // The reader has just returned a drawing element: "TavroSheets" (perPart:
    // one sheet per "Tavro" child, other children passed over) or "Tavro"
    // (shared: one sheet, as many parts as its pins need). Every sheet is
    // replaced; part A becomes current. Errors propagate (CXMLException).
    void ReadXml(CXMLReader& reader, bool perPart);
    // The drawing element(s) in the library form; the sheets are marked saved.
    void WriteXml(CXMLWriter& writer);
    // A whole XML document holding the drawing, as a database library keeps it.
    std::vector<BYTE> ToBytes();
    // No sheet holds an object.
    bool IsEmpty() const;

    // CLibraryDrawingReader: the drawing elements of a library file's SYMBOL.
    void ReadSharedDrawing(CXMLReader& reader) override { ReadXml(reader, false); }
    void ReadPartDrawings(CXMLReader& reader) override { ReadXml(reader, true); }

    // ---- commands ---------------------------------------------------------------
    // Save and Save As: PPP takes the part count, askProperties is shown (an
    // empty question stores without asking), and on OK the element is stored
    // with this drawing into the document's store. Stored clears the
    // modified state; otherwise the document stays modified if it was.
    // A drawing read with errors is stored only when askReadErrors says yes
    // (asked first; without it nothing is stored), as a design read with
    // errors is not written over its file without a word; once stored, the
    // element is as the store holds it and is not asked about again.
    SaveResult Save(const ElementQuestion& askProperties, const ReadErrorsQuestion& askReadErrors = {});
    // The readers met something in the element's drawing (its report says
    // what): a damaged drawing reads as what could be read, or as nothing.
    bool IsReadWithErrors() const { return m_readWithErrors; }
    // The parts dialog's OK: 1 to 26 parts (false, nothing changed, for any
    // other value). One sheet per part: sheets are added or deleted to match,
    // and sheet 0 keeps only part A's pins. Shared: the pins of the parts
    // dropped are deleted. Either way one undo step of the sheet worked on
    // (one per part: the sheets taken away are kept by it). The views hear
    // that the sheets changed.
    bool SetPartsInPackage(int count);
    // One drawing per part (true) or one shared by all (false); only an
    // element of one part can switch, one undo step of its one sheet.
    ModeSwitch SetDrawingPerPart(bool perPart);
    // A new pin becomes the current sheet's tool.
    void OnPinTool();
    // Asked when a shared drawing changes to a part without pins while the
    // part it leaves has some (message 1012); without it no pin is copied.
    void SetCopyPinsQuestion(YesNoQuestion ask) { m_askCopyPins = std::move(ask); }

    // ---- CMultiSheetDoc ---------------------------------------------------------
    bool UsesLibraryStore(const CLibraryStore* store) const override;
    // The part count: one tab per part.
    int GetSheetCount() const override;
    // Shared: the sheet's current part changes (SetCurrentPart); one sheet
    // per part: the tab. An index outside the parts is ignored.
    void SetCurrentIndex(int index) override;
    int GetCurrentIndex() const override;
    // "Part A", "Part B"...
    wxString GetSheetTitle(int index) override;
    // Shared: always the one sheet; one per part: that part's sheet (the first
    // for an index out of range).
    CTavrinDoc* GetSheet(int index) const override;
    int GetCurrentPart() const override;

private:
    // The tabs of a shared drawing: one more than its highest pin part, at most kMaxParts.
    static int SharedPartCount(const CTavrinSymbolDoc& sheet);
    // A sheet shared by the parts; the drawing of one part.
    std::unique_ptr<CTavrinSymbolDoc> MakeSheet();
    std::unique_ptr<CTavrinSymbolDoc> MakePartSheet(int part);
    void ResetToOneSheet();
    // One sheet per part: the sheets from `count` on are set aside into
    // `aside`, or the sheets up to `count` taken back from it (new ones where
    // it has none).
    using SheetList = std::vector<std::unique_ptr<CTavrinSymbolDoc>>;
    void ResizeSheets(int count, SheetList& aside);

    bool m_perPart = false;
    std::vector<std::unique_ptr<CTavrinSymbolDoc>> m_sheets;
    CLibraryStore* m_store = nullptr;  // not owned
    CLibraryStoreNameSet m_element;
    int m_partCount = 1;
    int m_currentIndex = 0;
    bool m_readWithErrors = false;
    YesNoQuestion m_askCopyPins;
};
