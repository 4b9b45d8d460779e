#pragma once
// A sheet's options record: everything that belongs to a sheet without being a
// drawing object. The analysis and simulator parameters (public members, read and
// changed directly by the analysis dialogs), grid display and coordinate unit, the
// origin, the defaults of new pins, the editing switches, the default font, line
// style and fill style per object kind, the colour table and the five resource
// tables. Saved as the OPTIONS element of the sheet.
#include "model/AnalysisParameters.h"
#include "model/DoublePoint.h"
#include "model/FillStyleRecord.h"
#include "model/LineStyleRecord.h"
#include "model/LogFont.h"
#include "model/UserColor.h"

#include <wx/string.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CDocResource;
class CDrawDevice;
class CImage2;
class CStream;
class CTavrinDoc;
class CXMLReader;
class CXMLWriter;
class ListOfFillStyles;
class ListOfFonts;
class ListOfMetaFiles;
class ListOfStyles;
class wxDC;
class wxWindow;

class CDesignOptions : public CAnalysisParameters {
public:
    // Lets the user pick a font starting from `font`; true with the choice in
    // `font` when confirmed. The default is the system font dialog.
    using FontChooser = std::function<bool(wxWindow* owner, wxDC* dc, LOGFONT& font)>;
    // Makes the head of a sheet's symbol-definition table (its placeholder
    // definition). The definitions live in a library above this one, which sets
    // the factory once at start; without it a sheet has no symbol table.
    using SymbolTableFactory = std::unique_ptr<CDocResource> (*)(CTavrinDoc* sheet);
    static void SetSymbolTableFactory(SymbolTableFactory factory);

    CDesignOptions();
    ~CDesignOptions();
    CDesignOptions(const CDesignOptions&) = delete;
    CDesignOptions& operator=(const CDesignOptions&) = delete;

    // Every default: parameters, default table entries, the switches and pin
    // defaults from the user's settings, the symbol table with its placeholder.
    // Called once by the sheet, before the record is used.
    void Init(CTavrinDoc* sheet);

    // The OPTIONS element (grid, units, parameters, colours).
    void WriteXml(CXMLWriter& writer) const;
    // Reads OPTIONS (the reader has just returned it). Colours restart from the
    // built-in defaults; members whose child is missing keep their value.
    void ReadXml(CXMLReader& reader);
    // The legacy record: two ignored shorts, show grid, units, an ignored int.
    // Throws CStreamException when the data ends early.
    void ReadBinary(CStream& stream);

    // Forgets the file ids of every table; keepFileIds when a whole sheet is read
    // next (CDocResource::ResetMapping).
    void ResetFileIds(bool keepFileIds = false);
    void ClearUsedFlags();

    // Switches answer true only for a stored 1; setters keep the low byte.
    bool GetShowGrid() const { return m_showGrid == 1; }
    void SetShowGrid(int show) { m_showGrid = show & 0xFF; }
    int GetUnits() const { return m_units; }
    void SetUnits(int units) { m_units = units; }
    // The origin when set, else (0, 0).
    CDoublePoint GetOrigin() const { return IsOriginSet() ? m_origin : CDoublePoint(0, 0); }
    bool IsOriginSet() const { return m_origin.IsValid(); }
    void SetOrigin(const CDoublePoint& origin) { m_origin = origin; }

    int GetPinLength() const { return m_pinLength; }
    // Also stored as the user's default for new sheets ("PinLength").
    void SetPinLength(int length);
    int GetPinNumberPos() const { return m_pinNumberPos; }
    // Also stored as the user's default for new sheets ("PinNumberPos").
    void SetPinNumberPos(int pos);

    bool GetAutoSnap() const { return m_autoSnap == 1; }
    void SetAutoSnap(int on) { m_autoSnap = static_cast<unsigned char>(on); }
    bool GetAutoRef() const { return m_autoRef == 1; }
    void SetAutoRef(int on) { m_autoRef = static_cast<unsigned char>(on); }
    bool GetAutoDrag() const { return m_autoDrag == 1; }
    void SetAutoDrag(int on) { m_autoDrag = static_cast<unsigned char>(on); }
    bool GetAutoJunc() const { return m_autoJunc == 1; }
    void SetAutoJunc(int on) { m_autoJunc = static_cast<unsigned char>(on); }
    int GetAutoDragRange() const { return m_autoDragRange; }
    void SetAutoDragRange(int range) { m_autoDragRange = range; }

    CUserColor& GetColorTable() { return m_colors; }
    const CUserColor& GetColorTable() const { return m_colors; }

    // Defaults per object kind (not saved: every kind starts at id 0 again after
    // a design is opened). A kind never set answers 0 and is entered with 0.
    short GetDefaultLineStyle(int kind) { return m_lineStyleByKind[kind]; }
    void SetDefaultLineStyle(int kind, short id) { m_lineStyleByKind[kind] = id; }
    short GetDefaultFillStyle(int kind) { return m_fillStyleByKind[kind]; }
    void SetDefaultFillStyle(int kind, short id) { m_fillStyleByKind[kind] = id; }
    short GetFontIndex(int kind) { return m_fontByKind[kind]; }
    void SetFontIndex(int kind, short id) { m_fontByKind[kind] = id; }
    // Lets the user pick the font of a kind's text through chooser (the
    // editor's font dialog; required); on confirmation the choice is added to
    // the font table and becomes the kind's font. True when confirmed.
    bool ChooseSlotFont(int kind, wxDC* dc, wxWindow* owner, const FontChooser& chooser);

    // Fonts.
    LOGFONT GetLogFont(short id) const;
    short AddFont(const LOGFONT& font, short fileId);
    // Font `id` with its height changed by trunc(heightChange) and, when width is
    // not 0, its width set to trunc(width); added as a run-time font.
    short AddDerivedFont(short id, double heightChange, double width);
    // The font's average character width: its stored width when it has one,
    // otherwise measured once on `device` (a font selected there with design units
    // as pixels) and cached beside the table. The measurement is never written into
    // the font entry: that entry is saved in the design and shared by every text
    // using the font, so it must not depend on the fonts of this machine.
    // Without a device an unmeasured font answers 0 and stays unmeasured.
    int GetAverageCharWidth(short id, CDrawDevice* device);
    short MapFontFileId(short fileId) const;
    void MarkFontUsed(short id);

    // Line styles.
    short AddLineStyle(const LineStyleRecord& style, short fileId);
    LineStyleRecord FindLineStyle(short id) const;
    short MapStyleFileId(short fileId) const;
    void MarkStyleUsed(short id);

    // Fill styles.
    short AddFillStyle(const FillStyleRecord& fill, short fileId);
    FillStyleRecord FindFillStyle(short id) const;
    short MapFillFileId(short fileId) const;
    void MarkFillUsed(short id);

    // Pictures (the table takes the picture and deletes it with the sheet).
    short AddPicture(CImage2* picture, short fileId);
    CImage2* FindPicture(short id) const;
    short MapPictureFileId(short fileId) const;
    void MarkPictureUsed(short id);

    // Symbol definitions, by id only (adding and finding them is the symbol
    // library's, on the table). Without a table every file id maps to 0.
    short MapSymbolFileId(short fileId) const;
    void MarkSymbolUsed(short id);

    // The heads of the tables, for the sheet's reader and writer.
    ListOfFonts& GetFontTable() { return *m_fonts; }
    ListOfStyles& GetStyleTable() { return *m_styles; }
    ListOfFillStyles& GetFillTable() { return *m_fills; }
    ListOfMetaFiles& GetPictureTable() { return *m_pictures; }
    // The tables of what drawing objects use (fonts, line styles, fill styles,
    // pictures) with the element name of their entries, in the order a sheet
    // writes them; the symbol table is apart.
    std::vector<std::pair<wxString, CDocResource*>> DrawingResourceTables();
    // Null when the sheet has no symbol table.
    CDocResource* GetSymbolTable() { return m_symbols.get(); }
    const CDocResource* GetSymbolTable() const { return m_symbols.get(); }
    // Replaces the symbol table (its head and every entry behind it).
    void SetSymbolTable(std::unique_ptr<CDocResource> head);

    // Coordinates in the sheet's unit for the status bar and the rulers:
    // "%9.02f,%9.02f" followed by " мм" or " \"".
    wxString FormatCoordPair(double x, double y) const;
    wxString FormatCoordPair(const CDoublePoint& p) const { return FormatCoordPair(p.x, p.y); }
    // "%9.02f" of y when `which` is not 0, else of x.
    wxString FormatCoord(double x, double y, int which) const;

    CTavrinDoc* GetOwner() const { return m_owner; }

private:
    double UnitDivisor() const { return m_units == 1 ? 127.0 : 5.0; }

    // What the symbol library installed at start; every sheet's table is made by it.
    static std::atomic<SymbolTableFactory> s_symbolTableFactory;

    CTavrinDoc* m_owner = nullptr;
    CUserColor m_colors;
    std::unique_ptr<ListOfFonts> m_fonts;
    std::unique_ptr<ListOfStyles> m_styles;
    std::unique_ptr<ListOfFillStyles> m_fills;
    std::unique_ptr<ListOfMetaFiles> m_pictures;
    std::unique_ptr<CDocResource> m_symbols;  // made by Init through the factory
    std::map<int, short> m_fontByKind;
    std::map<LOGFONT, int, LogFontKeyLess> m_measuredWidths;
    std::map<int, short> m_lineStyleByKind;
    std::map<int, short> m_fillStyleByKind;
    int m_showGrid = 0;
    int m_units = 0;
    CDoublePoint m_origin;
    int m_pinLength = 20;
    int m_pinNumberPos = 0;
    unsigned char m_autoSnap = 1;
    unsigned char m_autoRef = 1;
    unsigned char m_autoDrag = 1;
    unsigned char m_autoJunc = 1;
    int m_autoDragRange = 15;
};
