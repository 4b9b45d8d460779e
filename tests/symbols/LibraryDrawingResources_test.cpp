// Library drawings keep their pens, fills, fonts and pictures wherever they
// travel: XML import, database storage, XML export, conversion of legacy
// libraries, and placing on a sheet (also in the middle of a file's load);
// so does every part's drawing of a design's definition through a save and a
// copy.
// Everything is compared by value, never by table id.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "LegacyLibraryBuilder.h"
#include "model/DesignOptions.h"
#include "model/Image2.h"
#include "model/ListOfMetaFiles.h"
#include "model/ListOfStyles.h"
#include "model/StreamMemory.h"
#include "model/XMLWriter.h"
#include "objects/DrawMetaFile.h"
#include "objects/DrawSquare.h"
#include "objects/DrawText.h"
#include "objects/GateDesign.h"
#include "objects/SheetClipboard.h"
#include "objects/WiringTestSupport.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryFile.h"
#include "symbols/LibraryTestSupport.h"
#include "symbols/OpenLibraries.h"
#include "symbols/SymbolPlacement.h"
#include "symbols/TavrinMultiSymbolDoc.h"

using namespace library_test;

namespace {

// What an object looks like, taken from the tables of the sheet it is bound to.
struct Look {
    int kind = 0;
    LineStyleRecord line;        // rectangles and ellipses
    FillStyleRecord fill;        // rectangles and ellipses
    wxString face;               // texts
    int height = 0;
    int weight = 0;
    int italic = 0;
    int underline = 0;
    COLORREF colour = 0;
    std::vector<BYTE> picture;   // pictures

    friend bool operator==(const Look&, const Look&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Look& look)
    {
        return out << "kind " << look.kind << " line " << look.line.style << "/" << look.line.thickness << "/"
                   << std::hex << look.line.colour << " fill " << std::dec << look.fill.pattern << "/" << std::hex
                   << look.fill.colour << " font '" << look.face.utf8_string() << "' " << std::dec << look.height
                   << "/" << look.weight << "/" << look.italic << "/" << look.underline << " colour " << std::hex
                   << look.colour << std::dec << " picture " << look.picture.size() << " bytes";
    }
};

template <class Drawing>
std::vector<Look> LooksOf(const Drawing& drawing, const CTavrinDoc& sheet)
{
    const CDesignOptions& options = sheet.GetOptions();
    std::vector<Look> looks;
    for (const auto& object : drawing) {
        Look look;
        look.kind = object->GetKind();
        if (const auto* shape = dynamic_cast<const CDrawSquare*>(&*object)) {
            look.line = options.FindLineStyle(static_cast<short>(shape->m_style));
            look.fill = options.FindFillStyle(static_cast<short>(shape->m_fill));
        } else if (const auto* text = dynamic_cast<const CDrawText*>(&*object)) {
            const LOGFONT font = options.GetLogFont(text->GetFont());
            look.face = font.lfFaceName;
            look.height = font.lfHeight;
            look.weight = font.lfWeight;
            look.italic = font.lfItalic;
            look.underline = font.lfUnderline;
            look.colour = text->GetColour();
        } else if (const auto* picture = dynamic_cast<const CDrawMetaFile*>(&*object)) {
            if (const CImage2* image = options.FindPicture(static_cast<short>(picture->GetPictureId())))
                look.picture = image->GetData();
        }
        looks.push_back(std::move(look));
    }
    return looks;
}

// The first drawing of the element as a store hands it out.
std::vector<Look> StoredLooks(const CLibraryStoreNameSet& element, size_t part = 0)
{
    CTavrinMultiSymbolDoc drawing(element.GetStore(), element);
    if (part > 0 && (!drawing.HasDrawingPerPart() || static_cast<int>(part) >= drawing.GetPartCount()))
        return {};
    const CTavrinDoc& sheet = *drawing.GetSheet(static_cast<int>(part));
    return LooksOf(sheet.GetObjects(), sheet);
}

const std::vector<BYTE> kPictureBytes = {0x01, 0x00, 0x00, 0x00, 0x6C, 0x00, 0x00, 0x00, 0xFF, 0x80, 0x00, 0x7F};

Look Shape(int kind, LineStyleRecord line, FillStyleRecord fill)
{
    Look look;
    look.kind = kind;
    look.line = line;
    look.fill = fill;
    return look;
}

Look TextLook(const wchar_t* face, int height, int weight, int italic, int underline, COLORREF colour)
{
    Look look;
    look.kind = KIND_TEXT;
    look.face = face;
    look.height = height;
    look.weight = weight;
    look.italic = italic;
    look.underline = underline;
    look.colour = colour;
    return look;
}

Look Picture(std::vector<BYTE> bytes)
{
    Look look;
    look.kind = KIND_PICTURE;
    look.picture = std::move(bytes);
    return look;
}

// Entries of a drawing element, written as a design file writes its tables.
void WriteStyle(CXMLWriter& w, int id, const LineStyleRecord& style)
{
    w.AddTag(wxS("STYLE"));
    w.WriteIntAttribute(wxS("id"), id);
    w.WriteIntElement(wxS("STYLE"), style.style);
    w.WriteTextElement(wxS("COLOR"), CXMLWriter::ToColorString(style.colour));
    w.WriteIntElement(wxS("THICKNESS"), style.thickness);
    w.CloseTag();
}

void WriteFill(CXMLWriter& w, int id, const FillStyleRecord& fill)
{
    w.AddTag(wxS("FILL"));
    w.WriteIntAttribute(wxS("id"), id);
    w.WriteIntElement(wxS("INDEX"), fill.pattern);
    w.WriteTextElement(wxS("COLOR"), CXMLWriter::ToColorString(fill.colour));
    w.CloseTag();
}

void WriteFont(CXMLWriter& w, int id, const wchar_t* face, int height, int weight, int italic, int underline)
{
    w.AddTag(wxS("FONT"));
    w.WriteIntAttribute(wxS("id"), id);
    w.WriteIntElement(wxS("HEIGHT"), height);
    w.WriteIntElement(wxS("WIDTH"), 0);
    w.WriteIntElement(wxS("WEIGHT"), weight);
    w.WriteIntElement(wxS("ITALIC"), italic);
    w.WriteIntElement(wxS("UNDERLINE"), underline);
    w.WriteIntElement(wxS("STRIKEOUT"), 0);
    w.WriteIntElement(wxS("CHARSET"), 204);
    w.WriteTextElement(wxS("FACENAME"), face);
    w.CloseTag();
}

void WriteObject(CXMLWriter& w, const char* tag, const char* a, const char* b, int style, int fill)
{
    w.AddTag(wxString::FromUTF8(tag));
    w.AddAttribute(wxS("a"), a);
    w.AddAttribute(wxS("b"), b);
    w.WriteIntAttribute(wxS("style"), style);
    w.WriteIntAttribute(wxS("fill"), fill);
    w.CloseTag();
}

const LineStyleRecord kNavyPen{0, 2, 0x800000};
const LineStyleRecord kRedDash{1, 5, 0x0000FF};
const FillStyleRecord kYellowFill{0, 0x00FFFF};
const FillStyleRecord kGreenHatch{3, 0x00FF00};

// Part A: a rectangle with a 2-unit navy pen and a yellow fill, an ellipse
// with a red dashed pen, an italic serif text and a picture. Part B reuses
// the same file ids for other values: each part's table is its own.
std::string StyledLibraryXml(bool twoParts)
{
    CStreamMemory out;
    {
        CXMLWriter w(&out);
        w.AddTag(wxS("Library"));
        w.AddTag(wxS("SYMBOL"));
        w.WriteIntElement(wxS("PPP"), twoParts ? 2 : 1);
        w.WriteIntElement(wxS("ORIENTATION"), 0);
        w.AddTag(wxS("DETAILS"));
        w.WriteTextElement(wxS("NAME"), wxS("STYLED"));
        w.WriteTextElement(wxS("REF"), wxS("U?"));
        w.WriteTextElement(wxS("DESCRIPTION"), wxS("pens, fills, fonts and a picture"));
        w.CloseTag();
        if (twoParts)
            w.AddTag(wxS("TavroSheets"));
        w.AddTag(wxS("Tavro"));
        WriteFont(w, 7, L"Liberation Serif", -30, 700, 1, 0);
        WriteStyle(w, 3, kNavyPen);
        WriteStyle(w, 5, kRedDash);
        WriteFill(w, 4, kYellowFill);
        w.AddTag(wxS("IMAGE"));
        w.WriteIntAttribute(wxS("id"), 2);
        w.AddAttribute(wxS("type"), "METAFILE");
        w.AddChildDataBinary(kPictureBytes.data(), static_cast<UINT>(kPictureBytes.size()));
        w.CloseTag();
        WriteObject(w, "RECTANGLE", "-8.00000,-8.00000", "0.00000,0.00000", 3, 4);
        WriteObject(w, "ELLIPSE", "-6.00000,-6.00000", "-2.00000,-2.00000", 5, 0);
        w.AddTag(wxS("TEXT"));
        w.AddAttribute(wxS("pos"), "-6.00000,-1.00000");
        w.WriteIntAttribute(wxS("direction"), 0);
        w.WriteIntAttribute(wxS("font"), 7);
        w.AddColorAttribute(wxS("color"), 0x336699);
        w.AddChildText(wxS("Rf/Rg"));
        w.CloseTag();
        w.AddTag(wxS("METAFILE"));
        w.AddAttribute(wxS("a"), "-4.00000,-4.00000");
        w.AddAttribute(wxS("b"), "-1.00000,-1.00000");
        w.WriteIntAttribute(wxS("id"), 2);
        w.CloseTag();
        w.CloseTag();
        if (twoParts) {
            w.AddTag(wxS("Tavro"));
            WriteStyle(w, 3, kRedDash);
            WriteFill(w, 4, kGreenHatch);
            WriteObject(w, "RECTANGLE", "-8.00000,-8.00000", "0.00000,0.00000", 3, 4);
            w.CloseTag();
            w.CloseTag();
        }
        w.CloseTag();
        w.CloseTag();
    }
    return std::string(out.View());
}

const std::vector<Look> kPartA = {
    Shape(KIND_RECTANGLE, kNavyPen, kYellowFill),
    Shape(KIND_ELLIPSE, kRedDash, FillStyleRecord{}),
    TextLook(L"Liberation Serif", -30, 700, 1, 0, 0x336699),
    Picture(kPictureBytes),
};
const std::vector<Look> kPartB = {Shape(KIND_RECTANGLE, kRedDash, kGreenHatch)};

class LibraryDrawingResources : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallSymbolFamilies(); }
    void TearDown() override { DeleteOpenLibraries(); }

    TempFolder folder;
    pelmar::MessageCapture messages;
};

}  // namespace

TEST_F(LibraryDrawingResources, ImportStoreExportAndImportAgainKeepEveryPenFillFontAndPicture)
{
    // The fill of the ellipse is the table's default: the fixture names none.
    std::vector<Look> partA = kPartA;
    {
        CTavrinDoc fresh(nullptr);
        partA[1].fill = fresh.GetOptions().FindFillStyle(0);
    }
    for (const bool twoParts : {false, true}) {
        SCOPED_TRACE(twoParts ? "one drawing per part" : "one shared drawing");
        const wxString tag = twoParts ? wxS("parts") : wxS("shared");
        WriteBytes(folder.File(tag + wxS(".xml")), StyledLibraryXml(twoParts));

        CLibraryDb first;
        ASSERT_TRUE(first.Create(folder.File(tag + wxS("-first"))));
        ASSERT_EQ(first.ImportXml(folder.File(tag + wxS(".xml"))), 1);
        const CLibraryStoreNameSet& stored = first.GetElements().begin()->second;
        EXPECT_EQ(StoredLooks(stored), partA) << "read back from the database";
        if (twoParts) {
            EXPECT_EQ(StoredLooks(stored, 1), kPartB);
        }

        // Exported, imported into another library, exported again.
        ASSERT_TRUE(first.ExportXml(folder.File(tag + wxS("-export.xml"))));
        CLibraryDb second;
        ASSERT_TRUE(second.Create(folder.File(tag + wxS("-second"))));
        ASSERT_EQ(second.ImportXml(folder.File(tag + wxS("-export.xml"))), 1);
        CLibraryDb reopened;
        reopened.Open(second.GetPath());
        const CLibraryStoreNameSet& again = reopened.GetElements().begin()->second;
        EXPECT_EQ(StoredLooks(again), partA) << "after export and import";
        if (twoParts) {
            EXPECT_EQ(StoredLooks(again, 1), kPartB);
        }
        ASSERT_TRUE(reopened.ExportXml(folder.File(tag + wxS("-again.xml"))));
        EXPECT_EQ(ReadBytes(folder.File(tag + wxS("-again.xml"))), ReadBytes(folder.File(tag + wxS("-export.xml"))))
            << "a second round trip changes nothing";
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryDrawingResources, APlacedSymbolTakesTheDrawingsEntriesIntoTheSheetWithoutDisturbingItsLoad)
{
    WriteBytes(folder.File(wxS("styled.xml")), StyledLibraryXml(false));
    auto db = std::make_unique<CLibraryDb>();
    ASSERT_TRUE(db->Create(folder.File(wxS("lib"))));
    ASSERT_EQ(db->ImportXml(folder.File(wxS("styled.xml"))), 1);
    AddOpenLibrary(std::move(db));

    // A sheet in the middle of reading a file that gave its own pen file id 3
    // and its own picture id 2: a placed symbol of that file fetches the
    // library drawing now, and the objects read after it still find the
    // file's entries under the file's ids.
    wiring_test::TestSheet s;
    CDesignOptions& options = s.sheet.GetOptions();
    options.ResetFileIds();
    const LineStyleRecord filePen{0, 9, 0x123456};
    const short filePenId = options.AddLineStyle(filePen, 3);
    const short fileFillId = options.AddFillStyle(kGreenHatch, 4);
    ASSERT_EQ(options.MapStyleFileId(3), filePenId);
    // A pen the sheet holds already, equal to one of the drawing's (under an
    // id past the sheet's last).
    options.AddLineStyle(kRedDash, -1);

    std::unique_ptr<CDesignFileSymbol> definition = FindLibrarySymbol(&s.sheet, wxS("styled"));
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(options.MapStyleFileId(3), filePenId) << "the file's mapping survives the library read";
    EXPECT_EQ(options.MapFillFileId(4), fileFillId);
    EXPECT_EQ(options.MapPictureFileId(2), 0) << "the library's picture id is no id of the file";
    EXPECT_EQ(options.FindLineStyle(options.MapStyleFileId(3)), filePen);

    SymbolDrawingView drawing;
    definition->GetPartDrawing(0, false, drawing);
    std::vector<Look> expected = kPartA;
    expected[1].fill = options.FindFillStyle(0);
    EXPECT_EQ(LooksOf(drawing, s.sheet), expected) << "the definition's objects use the sheet's copies";

    // The drawing shares the sheet's equal pen rather than keeping its library id.
    int redPens = 0;
    for (short id = 0; id < options.GetStyleTable().GetCount(); ++id)
        redPens += options.FindLineStyle(id) == kRedDash ? 1 : 0;
    EXPECT_EQ(redPens, 1);

    // Entries the library brought are run-time entries: a later equal value
    // merges with them instead of growing the table.
    const int styles = options.GetStyleTable().GetCount();
    EXPECT_EQ(options.FindLineStyle(options.AddLineStyle(kNavyPen, -1)), kNavyPen);
    EXPECT_EQ(options.GetStyleTable().GetCount(), styles);
}

namespace {

// Little-endian bytes of a legacy drawing.
class LegacyBytes {
public:
    LegacyBytes()
    {
        m_out.WriteString(wxS("Pelmar"));
        m_out.WriteByte(6);
        m_out.WriteInt16(3162);
    }
    LegacyBytes& Byte(int value)
    {
        m_out.WriteByte(static_cast<BYTE>(value));
        return *this;
    }
    LegacyBytes& Int16(int value)
    {
        m_out.WriteInt16(static_cast<std::int16_t>(value));
        return *this;
    }
    LegacyBytes& Int32(std::int32_t value)
    {
        m_out.WriteInt32(value);
        return *this;
    }
    LegacyBytes& Text(const wxString& text)
    {
        m_out.WriteString(text);
        return *this;
    }
    LegacyBytes& Raw(const void* bytes, size_t count)
    {
        m_out.Write(bytes, static_cast<UINT>(count));
        return *this;
    }
    std::string Bytes() const { return std::string(m_out.View()); }

private:
    CStreamMemory m_out;
};

// The part A drawing in the legacy binary form: tables 7 (fonts), 10 (line
// styles), 11 (fills) and 130 (pictures), then a rectangle (136), an ellipse
// (135), a text (39, black) and a picture (47).
std::string LegacyStyledDrawing()
{
    LegacyBytes d;
    // One font under file id 7: 28 bytes of numbers, a 32-byte face name.
    unsigned char font[60] = {};
    const std::int32_t height = -30;
    const std::int32_t weight = 700;
    std::memcpy(font, &height, 4);
    std::memcpy(font + 16, &weight, 4);
    font[20] = 1;    // italic
    font[23] = 204;  // character set
    std::memcpy(font + 28, "Liberation Serif", 16);
    d.Byte(7).Int16(1).Int16(7).Raw(font, sizeof font);
    d.Byte(10).Int16(2);
    for (const auto& [id, pen] : {std::pair{3, kNavyPen}, std::pair{5, kRedDash}})
        d.Int16(id).Int32(pen.style).Int32(pen.thickness).Int32(static_cast<std::int32_t>(pen.colour));
    d.Byte(11).Int16(1).Int16(4).Int32(kYellowFill.pattern).Int32(static_cast<std::int32_t>(kYellowFill.colour));
    d.Byte(130).Int16(1).Int16(2).Int32(static_cast<std::int32_t>(kPictureBytes.size()));
    d.Raw(kPictureBytes.data(), kPictureBytes.size());
    d.Byte(136).Int16(0).Int32(-40).Int32(-40).Int32(0).Int32(0).Int16(3).Int16(4);
    d.Byte(135).Int16(0).Int32(-30).Int32(-30).Int32(-10).Int32(-10).Int16(5).Int16(0);
    d.Byte(39).Int32(-30).Int32(-5).Byte(0).Text(wxS("Rf/Rg")).Int16(7);
    d.Byte(47).Int32(-20).Int32(-20).Int32(-5).Int32(-5).Int16(2);
    d.Byte(0);
    return d.Bytes();
}

}  // namespace

TEST_F(LibraryDrawingResources, ConvertingALegacyLibraryKeepsEveryPenFillFontAndPicture)
{
    const std::string drawing = LegacyStyledDrawing();
    LegacyIndex index;
    index.DataFile(7).Plain("STYLED", "legacy drawing", "U?", 1, 16);
    WriteBytes(folder.File(wxS("old.idx")), index.Bytes());
    WriteBytes(folder.File(wxS("old.m07")), std::string(16, '\0') + drawing);

    std::vector<Look> expected = kPartA;
    expected[2].colour = 0;  // record 39 has no colour of its own
    CLibraryStore* legacy = AddOpenLibrary(OpenLibraryStore(folder.File(wxS("old"))));
    ASSERT_NE(dynamic_cast<CLibraryFile*>(legacy), nullptr);
    ASSERT_EQ(legacy->GetElementCount(), 1);
    {
        CTavrinDoc fresh(nullptr);
        expected[1].fill = fresh.GetOptions().FindFillStyle(0);
    }
    ASSERT_EQ(StoredLooks(legacy->GetElements().begin()->second), expected) << "the legacy drawing as read";
    ASSERT_TRUE(legacy->ExportXml(folder.File(wxS("legacy.xml"))));

    CFileReport report;
    CLibraryStore* converted = ConvertLibraryToDb(legacy, report);
    ASSERT_NE(converted, nullptr) << report.AllText();
    CLibraryDb reopened;
    reopened.Open(folder.File(wxS("old")));
    ASSERT_EQ(reopened.GetElementCount(), 1);
    EXPECT_EQ(StoredLooks(reopened.GetElements().begin()->second), expected) << "from the converted database";
    ASSERT_TRUE(reopened.ExportXml(folder.File(wxS("converted.xml"))));
    // Loaded shapes take run-time copies of their styles, so the ids may move
    // between the two exports: what they draw with is compared instead.
    for (const wxString& name : {wxString(wxS("legacy")), wxString(wxS("converted"))}) {
        CLibraryDb imported;
        ASSERT_TRUE(imported.Create(folder.File(name + wxS("-imported"))));
        ASSERT_EQ(imported.ImportXml(folder.File(name + wxS(".xml"))), 1);
        EXPECT_EQ(StoredLooks(imported.GetElements().begin()->second), expected) << "imported from " << name;
    }

    // The exported file carries the entries themselves.
    const std::string exported = ReadBytes(folder.File(wxS("converted.xml")));
    for (const char* part : {"<FONT id=", "<STYLE id=", "<FILL id=", "<IMAGE id=", "Liberation Serif"})
        EXPECT_NE(exported.find(part), std::string::npos) << part;
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryDrawingResources, DrawingsStoredWithoutTheirEntriesStillRead)
{
    // What database libraries held before drawings carried their entries: the
    // objects name style and font ids no table of the drawing defines.
    const std::string oldForm =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Tavro>\n"
        "<RECTANGLE a='-8.00000,-8.00000' b='0.00000,0.00000' style='3' fill='4'/>\n"
        "<TEXT pos='-6.00000,-1.00000' direction='0' font='7' color='000000'>T</TEXT>\n"
        "</Tavro>\n";
    CLibraryDb db;
    ASSERT_TRUE(db.Create(folder.File(wxS("old"))));
    CLibraryStoreNameSet element = Element({Name("OLD", "old form")});
    CTavrinMultiSymbolDoc empty;
    ASSERT_TRUE(db.StoreSymbol(element, empty));
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(CLibraryDb::FileName(db.GetPath()).utf8_str(), &raw), SQLITE_OK);
        sqlite3_stmt* update = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, "UPDATE Symbol SET Data = ?", -1, &update, nullptr), SQLITE_OK);
        sqlite3_bind_blob(update, 1, oldForm.data(), static_cast<int>(oldForm.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
        sqlite3_finalize(update);
        sqlite3_close(raw);
    }
    CLibraryDb reopened;
    reopened.Open(db.GetPath());
    ASSERT_EQ(reopened.GetElementCount(), 1);
    const CLibraryStoreNameSet& held = reopened.GetElements().begin()->second;

    // The objects come back with the defaults of a new drawing, as before.
    CTavrinDoc fresh(nullptr);
    const CDesignOptions& defaults = fresh.GetOptions();
    const LOGFONT font = defaults.GetLogFont(0);
    EXPECT_EQ(StoredLooks(held),
              (std::vector<Look>{Shape(KIND_RECTANGLE, defaults.FindLineStyle(0), defaults.FindFillStyle(0)),
                                 TextLook(font.lfFaceName.wc_str(), font.lfHeight, font.lfWeight, font.lfItalic,
                                      font.lfUnderline, 0)}));

    // Exported now, the drawing carries those defaults and reads the same.
    ASSERT_TRUE(reopened.ExportXml(folder.File(wxS("old.xml"))));
    CLibraryDb copy;
    ASSERT_TRUE(copy.Create(folder.File(wxS("copy"))));
    ASSERT_EQ(copy.ImportXml(folder.File(wxS("old.xml"))), 1);
    EXPECT_EQ(StoredLooks(copy.GetElements().begin()->second), StoredLooks(held));
    EXPECT_TRUE(messages.Messages().empty());
}

namespace {

// What part B's drawing of the sheet's GATE draws with; nothing without it.
std::vector<Look> GatePartBLooks(const CTavrinDoc& sheet)
{
    for (CDrawMethod* placed : ObjectsOfClass<CDrawMethod>(sheet)) {
        const CDesignFileSymbol* gate = placed->GetSymbol();
        if (gate && gate->GetName() == wxS("GATE") && gate->GetPartDrawings().size() == 2)
            return LooksOf(gate->GetPartDrawings()[1], sheet);
    }
    return {};
}

}  // namespace

// The design writes a definition with every part's drawing, placed or not,
// so the pens and pictures of every drawing go with it: into the file at a
// save and onto the clipboard at a copy.
TEST_F(LibraryDrawingResources, EveryPartDrawingOfADefinitionKeepsItsPenAndPictureThroughSaveAndCopy)
{
    std::vector<Look> partB = {Shape(KIND_RECTANGLE, kRedDash, FillStyleRecord{}), Picture(kPictureBytes)};
    {
        CTavrinDoc fresh(nullptr);
        partB[0].fill = fresh.GetOptions().FindFillStyle(0);
    }
    const struct {
        const char* what;
        std::vector<int> placed;
        bool deletePartB;
    } rows[] = {{"only part A placed", {0}, false}, {"both parts placed, part B deleted", {0, 1}, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString path = folder.File(wxS("gates.dsn"));
        WriteBytes(path, GateDesign{kRedDash, wxS("METAFILE"), kPictureBytes, row.placed}.Xml());
        TestDesign design;
        ASSERT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
        CTavrinDoc& sheet = *design.GetSheet(0);
        ASSERT_EQ(GatePartBLooks(sheet), partB) << "as read";
        if (row.deletePartB) {
            sheet.Select(ObjectsOfClass<CDrawMethod>(sheet).at(1));
            ASSERT_TRUE(sheet.DeleteSelection());
        }
        ASSERT_EQ(ObjectsOfClass<CDrawMethod>(sheet).size(), 1u);

        const wxString saved = folder.File(wxS("saved.dsn"));
        ASSERT_TRUE(design.SaveDesignFile(saved));
        TestDesign again;
        ASSERT_EQ(again.LoadDesignFile(saved), CTavrinMultiDoc::READ_OK);
        EXPECT_EQ(GatePartBLooks(*again.GetSheet(0)), partB) << "saved and opened again";

        // Part A copied and pasted into another design.
        sheet.Select(ObjectsOfClass<CDrawMethod>(sheet).front());
        CStreamMemory clipboard;
        ASSERT_TRUE(WriteSelectionXml(sheet, clipboard));
        clipboard.SetPosition(0);
        TestDesign other;
        ASSERT_TRUE(other.GetSheet(0)->ImportFile(clipboard));
        EXPECT_EQ(GatePartBLooks(*other.GetSheet(0)), partB) << "copied and pasted";
    }
    EXPECT_TRUE(messages.Messages().empty());
}
