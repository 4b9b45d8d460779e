#pragma once
// A sheet's format and title block: the sheet size, whether the title block and
// the zone frame are drawn, the number of zones along each edge, and the seven
// texts of the title block. Saved as the DETAILS element of a sheet, read from it
// and from the two title-block records of legacy binary files, and drawn on the
// sheet, on printouts and on exported pictures.
#include <wx/string.h>

#include "model/DoublePoint.h"
#include "platform/WinTypes.h"

class CStream;
class CXMLWriter;
class CXMLReader;
class CGridSettings;
class CContext;
class CDesignOptions;

class CDesignDetails {
public:
    // Zone counts accepted by SetRulers and kept from files and settings.
    static constexpr int kMinZones = 1;
    static constexpr int kMaxZones = 26;
    // The largest side of a sheet, in design units (5 a millimetre): ten
    // metres, over eight times the long side of A0, larger than any paper a
    // schematic is printed on. Whatever is worked out from a sheet in int
    // stays far inside an int: the view at 500 % (250,000 pixels), its scroll
    // range with a tenth of margin each side (60,000 units), and a picture of
    // the whole sheet at one pixel a unit, whose metafile header counts its
    // size in micrometres (13.2 million).
    static constexpr int kMaxSheetSize = 50000;
    // The smallest side the page size dialog takes: 2 mm. A sheet of 0 x 0
    // is a sheet without a page (as a sub-circuit's symbol sheet is saved).
    static constexpr int kMinSheetSize = 10;
    // The sheet of a new design before the user chose one: A4 landscape.
    static constexpr int kDefaultWidth = 1485;
    static constexpr int kDefaultHeight = 1050;

    // Defaults of a new sheet: the user's settings and today's date.
    CDesignDetails();

    // Resets every member to what a new sheet gets.
    void SetDefaults();

    wxString GetTitle() const { return m_title; }
    wxString GetDocNumber() const { return m_docNumber; }
    wxString GetDate() const { return m_date; }
    wxString GetOrganisation() const { return m_organisation; }
    wxString GetRevision() const { return m_revision; }
    wxString GetSheets() const { return m_sheets; }
    wxString GetAuthor() const { return m_author; }
    bool GetShowTitleBlock() const { return m_showTitleBlock; }
    bool GetShowRulers() const { return m_showRulers; }
    int GetHorizZones() const { return m_horizZones; }
    int GetVertZones() const { return m_vertZones; }

    // (width, height) in design units.
    CSize GetSheetSize() const { return CSize(m_width, m_height); }
    // The size divided by ten, the form the view's page extent takes.
    CDoublePoint GetSheetSizeWorld() const { return CDoublePoint(m_width / 10.0, m_height / 10.0); }
    bool IsPortrait() const { return m_width < m_height; }

    void SetTitle(const wxString& text) { m_title = text; }
    void SetAuthor(const wxString& text) { m_author = text; }
    void SetRevision(const wxString& text) { m_revision = text; }
    void SetDocNumber(const wxString& text) { m_docNumber = text; }
    void SetOrganisation(const wxString& text) { m_organisation = text; }
    void SetSheets(const wxString& text) { m_sheets = text; }
    void SetDate(const wxString& text) { m_date = text; }
    void SetShowTitleBlock(bool show) { m_showTitleBlock = show; }
    // Each side is brought into 0..kMaxSheetSize; whoever takes a size from
    // a user refuses one outside kMinSheetSize..kMaxSheetSize first.
    void SetSheetSize(int width, int height);
    // A side the page size dialog takes: kMinSheetSize to kMaxSheetSize.
    static bool IsPageSide(long long side) { return side >= kMinSheetSize && side <= kMaxSheetSize; }
    // A size a sheet may have: both sides the dialog's, or no page (0 x 0).
    static bool IsSheetSize(long long width, long long height)
    {
        return (width == 0 && height == 0) || (IsPageSide(width) && IsPageSide(height));
    }
    // Stores the switch and each count that lies in 1..26 (otherwise the old count
    // stays), then stores the three in the user's settings ("ShowDesignRulers",
    // "HorizRulerSize", "VertRulerSize") as the defaults of the next new sheet.
    void SetRulers(bool show, int vertZones, int horizZones);
    // The frame as its page edits it: the horizontal count as typed (no
    // number counts as 0) and the vertical count as its letter in either case
    // (A is 1, none is -1); counts outside 1..26 leave the old ones.
    void SetRulersFromTexts(bool show, const wxString& horizontal, const wxString& vertical);
    // The counts as that page shows them: "6" and "D".
    static wxString FormatHorizZones(int count);
    static wxString FormatVertZones(int count);

    // The children of DETAILS (the caller opens the element, writes GRID after
    // this and closes it).
    void WriteXml(CXMLWriter& writer) const;
    // Reads the DETAILS element last returned by the reader's NextTag. Children
    // the file lacks keep their current values; GRID goes into grid when given.
    // A side of Size outside what the program draws takes the nearest one it
    // draws, and the load's report (CFileReport) says so.
    void ReadXml(CXMLReader& reader, CGridSettings* grid);

    // Legacy title-block records: code 3 (old) and code 129 (new; the grid that
    // follows it is the sheet's business). Both start from the defaults of a new
    // sheet. A record cut short throws CStreamException; the members then keep the
    // defaults. The size is taken as ReadXml takes it. The new record's zone
    // frame becomes the user's default (SetRulers) only with asUserDefault.
    void ReadBinary(CStream& stream);
    void ReadBinaryNew(CStream& stream, bool asUserDefault = true);

    // The title block, then the zone frame, in design units.
    void Draw(CContext& dc, CDesignOptions& options, const wxString& designPath) const;

    // The path as the title block shows it: whole up to 41 characters, otherwise
    // "..." and its last 41 characters.
    static wxString ShortenPath(const wxString& path);
    // Brings a zone count into 1..26.
    static int ClampZones(int count);
    // Today's date as a new title block shows it ("%d %B %Y").
    static wxString FormatDate(long long secondsSince1970);
    static wxString Today();

private:
    // The size and the six texts both legacy records share, read in full before
    // any member changes: TITLE, AUTHOR, REVISION, DOCNUMBER, ORGANISATION, SHEETS.
    void TakeLegacyRecord(int width, int height, const wxString* texts);
    // The size a file holds: a side outside kMinSheetSize..kMaxSheetSize
    // takes the nearest side in it, reported to the current load's report;
    // 0 x 0, a sheet without a page, stays so.
    void TakeFileSize(long long width, long long height);

    int m_width = kDefaultWidth;
    int m_height = kDefaultHeight;
    bool m_showTitleBlock = true;
    bool m_showRulers = true;
    int m_horizZones = 5;
    int m_vertZones = 4;
    wxString m_date;
    wxString m_title;
    wxString m_author;
    wxString m_revision;
    wxString m_docNumber;
    wxString m_organisation;
    wxString m_sheets;
};
