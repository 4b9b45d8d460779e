// What a design holds comes back byte for byte by every road it travels:
// saved and opened again, copied and pasted into an empty design, exported
// and imported into one, taken back and brought back by undo and redo. The
// bytes are those of the design's first save, and a file the program wrote
// saves as it was at the first save after it is opened: the example designs,
// the designs the tests keep and the designs built in code alike. Nothing of
// what the design was made with is lost on the way.
//
// One design holds every kind the program has: an object of each element
// name the sheet reader knows (the object factory's list: a kind added there
// fails here until it has a row), entries of each resource table a sheet
// writes beside its objects (the options' list), symbol definitions with a
// shared drawing, with a drawing per part (the part not placed with a pen and
// a picture of its own), and with an origin in their drawing, a sub-circuit
// symbol with its file, a sub-circuit sheet with its pins, and options other
// than a new design's.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MemoryLibraryStore.h"
#include "SymbolDesignSupport.h"
#include "model/DesignOptions.h"
#include "model/DocResource.h"
#include "model/PictureSamples.h"
#include "model/Stream.h"
#include "model/StreamMemory.h"
#include "model/XMLWriter.h"
#include "objects/DrawingObject.h"
#include "objects/ObjectFactory.h"
#include "objects/SheetClipboard.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryStoreNameSet.h"
#include "symbols/SymbolLibrary.h"
#include "symbols/TavrinMultiSymbolDoc.h"

namespace {

// Where a row's element lies in the design.
enum class KindPlace { DesignSheet, SubCircuitSheet, Definition };

// One kind of object: the element the reader knows it by, an element of it,
// and the element a save writes for it (another spelling read).
struct KindRow {
    const char* element;
    KindPlace place;
    std::string xml;
    const char* written = nullptr;
};

const std::vector<KindRow>& KindRows()
{
    static const std::vector<KindRow> rows = {
        {"WIRE", KindPlace::DesignSheet, "<WIRE a='20.00000,20.00000' b='60.00000,20.00000'/>"
                                     "<WIRE a='40.00000,20.00000' b='40.00000,60.00000'/>"},
        {"JUNCTION", KindPlace::DesignSheet, "<JUNCTION pos='40.00000,20.00000'/>"},
        {"NOCONNECT", KindPlace::DesignSheet, "<NOCONNECT pos='60.00000,20.00000'/>"},
        {"BUS", KindPlace::DesignSheet, "<BUS a='20.00000,100.00000' b='100.00000,100.00000'/>"},
        {"BUSSLASH", KindPlace::DesignSheet, "<BUSSLASH pos='40.00000,100.00000' direction='1'/>"},
        {"BUSNAME", KindPlace::DesignSheet,
         "<BUSNAME pos='60.00000,98.00000' direction='3' font='0' color='000000'>D0</BUSNAME>"},
        {"LINE", KindPlace::DesignSheet, "<LINE style='5' a='20.00000,140.00000' b='60.00000,150.00000'/>"},
        {"TAG", KindPlace::DesignSheet, "<TAG pos='120.00000,20.00000'/>"},
        {"POWER", KindPlace::DesignSheet, "<POWER pos='40.00000,60.00000' which='4' direction='1'>0</POWER>"},
        {"TEXT", KindPlace::DesignSheet,
         "<TEXT pos='120.00000,100.00000' direction='3' font='1' color='800000'>Note</TEXT>"},
        {"LABEL", KindPlace::DesignSheet,
         "<LABEL pos='20.00000,20.00000' direction='2' font='1' color='208000' style='0'>IN</LABEL>"},
        {"POLYGON", KindPlace::DesignSheet,
         "<POLYGON pos='140.00000,140.00000' style='5' fill='1'><POINT pos='0.00000,0.00000' arc='0'/>"
         "<POINT pos='20.00000,0.00000' arc='1'/><POINT pos='20.00000,16.00000' arc='0'/>"
         "<POINT pos='0.00000,0.00000' arc='0'/></POLYGON>"},
        {"RECTANGLE", KindPlace::DesignSheet,
         "<RECTANGLE a='80.00000,140.00000' b='110.00000,160.00000' style='5' fill='1'/>"},
        {"ELLIPSE", KindPlace::DesignSheet, "<ELLIPSE a='80.00000,170.00000' b='110.00000,190.00000' style='0' fill='1'/>"},
        {"RULER", KindPlace::DesignSheet, "<RULER pos='0.00000,220.00000' horizontal='1'/>"},
        {"METAFILE", KindPlace::DesignSheet, "<METAFILE a='200.00000,20.00000' b='220.00000,36.00000' id='1'/>"},
        {"SYMBOL", KindPlace::DesignSheet,
         "<SYMBOL id='1' pos='200.00000,80.00000' part='0' rotate='0' can_scale='0' show_power='0' "
         "scale_x='1.000000000000e+00' scale_y='1.000000000000e+00'>"
         "<FIELD type='0' description='Ref' value='R1' show='1' pos='-9.00000,-7.00000'/>"
         "<FIELD type='0' description='Value' value='4k7' show='1' pos='-9.00000,-4.00000'/></SYMBOL>"
         "<SYMBOL id='2' pos='260.00000,80.00000' part='0' rotate='4' can_scale='0' show_power='0' "
         "scale_x='1.000000000000e+00' scale_y='1.000000000000e+00'/>"
         "<SYMBOL id='4' pos='200.00000,140.00000' part='0' rotate='0' can_scale='0' show_power='0' "
         "scale_x='1.000000000000e+00' scale_y='1.000000000000e+00'/>"},
        {"HIERARCHICAL_SYMBOL", KindPlace::DesignSheet,
         "<HIERARCHICAL_SYMBOL pos='300.00000,40.00000' rotate='0' can_scale='0' scale_x='1.000000000000e+00' "
         "scale_y='1.000000000000e+00' file='sub.dsn'>"
         "<FIELD type='0' description='Ref' value='H1' show='1' pos='1.00000,-13.40000'/></HIERARCHICAL_SYMBOL>"},
        {"HIERACHICAL_SYMBOL", KindPlace::DesignSheet,
         "<HIERACHICAL_SYMBOL pos='300.00000,120.00000' rotate='2' can_scale='0' file='sub.dsn'/>",
         "HIERARCHICAL_SYMBOL"},
        {"PIN", KindPlace::SubCircuitSheet,
         "<PIN pos='16.00000,24.00000' which='0' elec='4' direction='3' part='0' number='1' show='3' "
         "length='20' number_pos='0' centre_name='0'>IN</PIN>"
         "<PIN pos='40.00000,24.00000' which='1' elec='4' direction='2' part='0' number='2' show='1' "
         "length='20' number_pos='0' centre_name='1'>OUT</PIN>"},
        // Only a symbol's drawing keeps an origin: a definition's here.
        {"ORIGIN", KindPlace::Definition, "<ORIGIN pos='-4.00000,-4.00000'/>"},
    };
    return rows;
}

// The element of a picture resource as the program writes it.
std::string ImageElement(int id, int width, int height)
{
    const std::vector<BYTE> png = picture_samples::MakePng(width, height);
    CStreamMemory out;
    {
        CXMLWriter w(&out);
        w.AddTag(wxS("IMAGE"));
        w.WriteIntAttribute(wxS("id"), id);
        w.AddAttribute(wxS("type"), wxS("PNG"));
        w.AddChildDataBinary(png.data(), static_cast<UINT>(png.size()));
        w.CloseTag();
    }
    const std::string text(out.View());
    const std::size_t from = text.find("<IMAGE");
    const std::size_t to = text.find("</IMAGE>");
    return from == std::string::npos || to == std::string::npos ? std::string() : text.substr(from, to + 8 - from);
}

std::string Joined(KindPlace place)
{
    std::string xml;
    for (const KindRow& row : KindRows())
        if (row.place == place)
            xml += row.xml;
    return xml;
}

// The design of every kind: its own font, pens and fill, two pictures; RES
// (a shared drawing of two pins), GATE (a drawing per part; part B, never
// placed, with pen 6 and picture 3, which nothing else uses) and ARROW (an
// origin in its drawing). Its pens, pictures and definitions leave ids unused
// between theirs, as a design does whose entries were given up while it was
// edited.
std::string DesignOfEveryKind()
{
    const std::string font = "<FONT id='1'><HEIGHT>-20</HEIGHT><WIDTH>0</WIDTH><WEIGHT>700</WEIGHT>"
                             "<ITALIC>1</ITALIC><UNDERLINE>0</UNDERLINE><STRIKEOUT>0</STRIKEOUT>"
                             "<CHARSET>204</CHARSET><FACENAME>Arial</FACENAME></FONT>";
    const std::string pen = "<STYLE id='5'><STYLE>1</STYLE><COLOR>0000FF</COLOR><THICKNESS>3</THICKNESS></STYLE>"
                            "<STYLE id='6'><STYLE>2</STYLE><COLOR>C00000</COLOR><THICKNESS>2</THICKNESS></STYLE>";
    const std::string fill = "<FILL id='1'><INDEX>2</INDEX><COLOR>00C000</COLOR></FILL>";
    const std::string res =
        "<SYMBOLDEF id='1'><NAME type='0'>RES</NAME><REF type='0'>R?</REF><DESCRIPTION>Resistor</DESCRIPTION>"
        "<PPP>1</PPP><FIELD><NAME>Value</NAME><DEFAULT>10k</DEFAULT><FT>000000</FT><VALUE></VALUE>"
        "<POS>0.00000,0.00000</POS></FIELD><Tavro>"
        "<RECTANGLE a='-8.00000,-1.00000' b='-2.00000,1.00000' style='0' fill='0'/>"
        "<PIN pos='-10.00000,0.00000' which='0' elec='4' direction='3' part='0' number='1' show='0' length='10' "
        "number_pos='0' centre_name='0'>1</PIN>"
        "<PIN pos='0.00000,0.00000' which='0' elec='4' direction='2' part='0' number='2' show='0' length='10' "
        "number_pos='0' centre_name='0'>2</PIN></Tavro></SYMBOLDEF>";
    const std::string gate =
        "<SYMBOLDEF id='2'><NAME type='0'>GATE</NAME><REF type='0'>D?</REF><DESCRIPTION></DESCRIPTION>"
        "<PPP>2</PPP><TavroSheets>"
        "<Tavro><RECTANGLE a='-8.00000,-8.00000' b='0.00000,0.00000' style='0' fill='0'/>"
        "<PIN pos='-10.00000,-4.00000' which='0' elec='1' direction='3' part='0' number='1' show='3' length='10' "
        "number_pos='0' centre_name='0'>A</PIN></Tavro>"
        "<Tavro><RECTANGLE a='-8.00000,-8.00000' b='0.00000,0.00000' style='6' fill='1'/>"
        "<METAFILE a='-6.00000,-6.00000' b='-2.00000,-2.00000' id='3'/>"
        "<PIN pos='-10.00000,-4.00000' which='0' elec='1' direction='3' part='1' number='3' show='3' length='10' "
        "number_pos='0' centre_name='0'>B</PIN></Tavro>"
        "</TavroSheets></SYMBOLDEF>";
    const std::string arrow = "<SYMBOLDEF id='4'><NAME type='0'>ARROW</NAME><REF type='0'>A?</REF>"
                              "<DESCRIPTION></DESCRIPTION><PPP>1</PPP><Tavro>"
                              "<LINE style='0' a='-8.00000,-8.00000' b='0.00000,0.00000'/>" +
                              Joined(KindPlace::Definition) + "</Tavro></SYMBOLDEF>";
    const std::string options = "<OPTIONS><GRID>1</GRID><UNITS>1</UNITS><mTSTEP>7.000000000000e-08</mTSTEP>"
                                "<COLOR_WIRE>00A000</COLOR_WIRE></OPTIONS>";
    return "<?xml version='1.0' encoding='UTF-8'?>\n<TavroSheets><Tavro><NAME>Every kind</NAME>" + font + pen + fill +
           ImageElement(1, 12, 8) + ImageElement(3, 6, 10) + res + gate + arrow + options +
           Joined(KindPlace::DesignSheet) +
           "</Tavro><HierarchicalSymbol><NAME></NAME>"
           "<RECTANGLE a='20.00000,20.00000' b='36.00000,32.00000' style='5' fill='0'/>" +
           Joined(KindPlace::SubCircuitSheet) + "</HierarchicalSymbol></TavroSheets>\n";
}

// The first line where two files part, for the failure's message.
std::string FirstPartingLine(const std::string& expected, const std::string& actual)
{
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const std::size_t line = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = line == std::string::npos ? 0 : line + 1;
    return "expected: " + expected.substr(from, expected.find('\n', at) - from) +
           "\n  actual: " + actual.substr(from, actual.find('\n', at) - from);
}

// The text without its line breaks and indents, so that elements compare
// however they are laid out.
std::string Unindented(std::string text)
{
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '\t'; });
    return text;
}

// The content of every entry <element id='n'...>...</element> of the text
// (an entry may hold a child of its own name), without its id.
std::vector<std::string> EntriesOf(const std::string& text, const std::string& element)
{
    std::vector<std::string> entries;
    const std::string open = "<" + element;
    const std::string close = "</" + element + ">";
    for (std::size_t at = text.find(open + " id='"); at != std::string::npos; at = text.find(open + " id='", at + 1)) {
        const std::size_t body = text.find('\'', text.find('\'', at) + 1) + 1;
        int depth = 1;
        std::size_t end = body;
        while (depth > 0 && end != std::string::npos) {
            const std::size_t nextOpen = text.find(open, end);
            const std::size_t nextClose = text.find(close, end);
            if (nextClose == std::string::npos)
                return entries;
            const bool opens = nextOpen < nextClose && (text[nextOpen + open.size()] == '>' ||
                                                         text[nextOpen + open.size()] == ' ');
            depth += opens ? 1 : -1;
            end = opens ? nextOpen + open.size() : nextClose + close.size();
        }
        entries.push_back(text.substr(body, end - body));
    }
    return entries;
}

// The design with every sheet emptied of what it holds beside its name and
// details: what a paste or an import must bring back.
std::string WithEmptySheets(std::string design)
{
    for (std::size_t at = design.find("</DETAILS>"); at != std::string::npos; at = design.find("</DETAILS>", at)) {
        at = design.find('\n', at) + 1;
        // The sheet's own end, one level in: the definitions' drawings lie deeper.
        const std::size_t end =
            std::min(design.find("\n\t</Tavro>", at), design.find("\n\t</HierarchicalSymbol>", at)) + 1;
        design.erase(at, end - at);
    }
    return design;
}

class DesignRoundTripTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterSymbolsForTests(); }
    void SetUp() override
    {
        // The sub-circuit's file, beside the design.
        WriteBytes(folder.File(wxS("sub.dsn")), ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/filter.dsn")));
        WriteBytes(folder.File(wxS("every.dsn")), DesignOfEveryKind());
        TestDesign first;
        ASSERT_EQ(first.LoadDesignFile(folder.File(wxS("every.dsn"))), CTavrinMultiDoc::READ_OK)
            << first.GetFileReport().AllText();
        ASSERT_TRUE(first.GetFileReport().IsEmpty()) << first.GetFileReport().AllText();
        saved = Saved(first, wxS("saved.dsn"));
        WriteBytes(folder.File(wxS("empty.dsn")), WithEmptySheets(saved));
    }

    // Opens the file of the test's folder.
    void Open(TestDesign& design, const wxString& name)
    {
        ASSERT_EQ(design.LoadDesignFile(folder.File(name)), CTavrinMultiDoc::READ_OK)
            << design.GetFileReport().AllText();
    }
    // Saves the design as the file of the test's folder; its bytes.
    std::string Saved(TestDesign& design, const wxString& name)
    {
        EXPECT_TRUE(design.SaveDesignFile(folder.File(name))) << design.GetFileReport().AllText();
        return ReadBytes(folder.File(name));
    }
    // The sheet as a save writes it.
    static std::string SheetXml(CTavrinDoc& sheet)
    {
        sheet.GetOptions().ClearUsedFlags();
        CStreamMemory out;
        {
            CXMLWriter writer(&out);
            sheet.WriteXmlAll(writer, true, false);
        }
        return std::string(out.View());
    }
    // What the block tool carries dropped where it is.
    static void Drop(CTavrinDoc& sheet)
    {
        ASSERT_NE(sheet.GetTool(), nullptr);
        ASSERT_EQ(sheet.GetTool()->GetKind(), KIND_BLOCK_TOOL) << "nothing carried";
        sheet.GetTool()->OnLButtonDown({0, 0}, {0, 0});
        ASSERT_EQ(sheet.GetTool()->GetKind(), KIND_EDIT_TOOL) << "not dropped";
    }

    TempFolder folder;
    std::string saved;  // the design's first save
};

}  // namespace

TEST_F(DesignRoundTripTest, TheDesignHoldsEveryKindTheProgramHas)
{
    // Each element name the program's reader knows (the families the editor
    // registers at start, without what other tests add) has its row, and each
    // row a known name.
    CObjectFactory program;
    RegisterAllObjects(program);
    RegisterSymbolLibrary(program);
    std::set<std::string> rows;
    for (const KindRow& row : KindRows())
        rows.insert(row.element);
    for (const wxString& name : program.ElementNames())
        EXPECT_EQ(rows.erase(name.utf8_string()), 1u) << name << " has no row: add an object of it to the design";
    for (const std::string& stale : rows)
        ADD_FAILURE() << stale << " is no element the reader knows";

    // Every row's object was read and is written.
    for (const KindRow& row : KindRows())
        EXPECT_NE(saved.find(std::string("<") + (row.written ? row.written : row.element) + " "), std::string::npos)
            << row.element << " did not come back from the design's file";
    EXPECT_EQ(saved.find("<HIERACHICAL_SYMBOL"), std::string::npos) << "the older spelling was written";

    // Each resource table holds more than a new design's entries.
    TestDesign fresh;
    const std::string none = Saved(fresh, wxS("new.dsn"));
    const auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    std::vector<std::string> tables;
    for (const auto& [element, table] : fresh.GetSheet(0)->GetOptions().DrawingResourceTables())
        tables.push_back("<" + element.utf8_string() + " id=");
    tables.push_back("<SYMBOLDEF id=");
    for (const std::string& table : tables)
        EXPECT_GT(count(saved, table), count(none, table)) << table << " holds only a new design's entries";
    // Nothing the design's own entries hold is lost on the way to its saved form.
    const std::string file = Unindented(DesignOfEveryKind());
    const std::string written = Unindented(saved);
    for (const auto& [element, table] : fresh.GetSheet(0)->GetOptions().DrawingResourceTables()) {
        const std::vector<std::string> entries = EntriesOf(file, element.utf8_string());
        EXPECT_FALSE(entries.empty()) << "the design holds no entry of " << element << ": add one";
        for (const std::string& entry : entries)
            EXPECT_NE(written.find(entry), std::string::npos)
                << "an entry of " << element << " was lost: " << entry.substr(0, 120);
    }
    // The entries keep the ids the file gave them, the unused ones between left out.
    for (const char* kept : {"<STYLE id='5'>", "<STYLE id='6'>", "<IMAGE id='3'", "<SYMBOLDEF id='4'>"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << " was not kept";
    for (const char* unused : {"<STYLE id='3'>", "<IMAGE id='2'", "<SYMBOLDEF id='3'>"})
        EXPECT_EQ(saved.find(unused), std::string::npos) << unused << " was written";
    // The definitions' drawings: shared, one per part, with an origin; and other options.
    EXPECT_NE(saved.find("<NAME type='0'>GATE</NAME>"), std::string::npos);
    EXPECT_EQ(count(saved, "<TavroSheets>"), 2u) << "no drawing per part";
    EXPECT_NE(saved.find("<UNITS>1</UNITS>"), std::string::npos);
}

// Each road gives the bytes of the design it leads to, saved.
struct RoadRow {
    const char* road;
    std::function<std::string()> run;
};

TEST_F(DesignRoundTripTest, EveryRoadGivesTheSameBytesBack)
{
    // Whatever a road does on each sheet of a design opened from the saved file.
    const auto onEverySheet = [&](const wxString& result, const std::function<void(CTavrinDoc&, int)>& act) {
        TestDesign design;
        Open(design, wxS("saved.dsn"));
        for (int i = 0; i < design.GetSheetCount(); ++i) {
            SCOPED_TRACE(i);
            act(*design.GetSheet(i), i);
        }
        return Saved(design, result);
    };
    // A design of the same empty sheets, each given the block brought from the
    // design's sheet of the same place; after the drop, `then` runs on it.
    const auto intoEmpty = [&](const wxString& result, const std::function<void(CTavrinDoc&, CTavrinDoc&, int)>& bring,
                               const std::function<void(CTavrinDoc&, const std::string&)>& then) {
        TestDesign from;
        Open(from, wxS("saved.dsn"));
        TestDesign into;
        Open(into, wxS("empty.dsn"));
        EXPECT_EQ(into.GetSheetCount(), from.GetSheetCount());
        for (int i = 0; i < from.GetSheetCount() && i < into.GetSheetCount(); ++i) {
            SCOPED_TRACE(i);
            CTavrinDoc& sheet = *into.GetSheet(i);
            const std::string empty = SheetXml(sheet);
            bring(*from.GetSheet(i), sheet, i);
            Drop(sheet);
            if (then)
                then(sheet, empty);
        }
        return Saved(into, result);
    };
    const auto paste = [](CTavrinDoc& from, CTavrinDoc& into, int) {
        from.SelectAll();
        CStreamMemory clipboard;
        ASSERT_TRUE(WriteSelectionXml(from, clipboard));
        clipboard.SetPosition(0);
        wxString error;
        ASSERT_TRUE(PasteSelectionXml(into, clipboard, &error)) << error;
    };
    const auto import = [&](CTavrinDoc& from, CTavrinDoc& into, int i) {
        const wxString file = folder.File(wxString::Format(wxS("exported%d.dsn"), i));
        ASSERT_TRUE(from.ExportSelectionTo(file, false));
        ASSERT_TRUE(into.ImportDesign(true, [file] { return file; }));
    };
    const auto deleteAll = [](CTavrinDoc& sheet) {
        sheet.SelectAll();
        sheet.SetNewUndoLevel();
        ASSERT_TRUE(sheet.DeleteSelection());
        ASSERT_EQ(sheet.GetObjectCount(), 0u);
    };
    const auto moveAll = [](CTavrinDoc& sheet) {
        sheet.SelectAll();
        sheet.SetNewUndoLevel();
        sheet.MarkSelectionForUndo();
        sheet.OffsetSelection(50, 30);
        sheet.UnselectAll();
    };

    const std::vector<RoadRow> roads = {
        {"saved and opened again", [&] { return onEverySheet(wxS("again.dsn"), [](CTavrinDoc&, int) {}); }},
        {"copied and pasted into an empty design", [&] { return intoEmpty(wxS("pasted.dsn"), paste, nullptr); }},
        {"exported and imported into an empty design", [&] { return intoEmpty(wxS("imported.dsn"), import, nullptr); }},
        {"pasted, taken back and brought back", [&] {
             return intoEmpty(wxS("pasted-redone.dsn"), paste, [](CTavrinDoc& sheet, const std::string& empty) {
                 sheet.Undo(false);
                 EXPECT_TRUE(SheetXml(sheet) == empty) << "the paste left something behind";
                 sheet.Redo();
             });
         }},
        {"imported, taken back and brought back", [&] {
             return intoEmpty(wxS("imported-redone.dsn"), import, [](CTavrinDoc& sheet, const std::string& empty) {
                 sheet.Undo(false);
                 EXPECT_TRUE(SheetXml(sheet) == empty) << "the import left something behind";
                 sheet.Redo();
             });
         }},
        {"copied and pasted into the sheet it came from, and taken back", [&] {
             return onEverySheet(wxS("pasted-back.dsn"), [&](CTavrinDoc& sheet, int i) {
                 const std::string before = SheetXml(sheet);
                 paste(sheet, sheet, i);
                 Drop(sheet);
                 sheet.Undo(false);
                 EXPECT_TRUE(SheetXml(sheet) == before) << "the paste left something behind";
             });
         }},
        {"exported and imported into the sheet it came from, and taken back", [&] {
             return onEverySheet(wxS("imported-back.dsn"), [&](CTavrinDoc& sheet, int i) {
                 const std::string before = SheetXml(sheet);
                 import(sheet, sheet, i);
                 Drop(sheet);
                 sheet.Undo(false);
                 EXPECT_TRUE(SheetXml(sheet) == before) << "the import left something behind";
             });
         }},
        {"all deleted and taken back", [&] {
             return onEverySheet(wxS("undeleted.dsn"), [&](CTavrinDoc& sheet, int) {
                 deleteAll(sheet);
                 sheet.Undo(false);
             });
         }},
        {"all deleted, taken back, brought back and taken back", [&] {
             return onEverySheet(wxS("redeleted.dsn"), [&](CTavrinDoc& sheet, int) {
                 deleteAll(sheet);
                 sheet.Undo(false);
                 sheet.Redo();
                 EXPECT_EQ(sheet.GetObjectCount(), 0u);
                 sheet.Undo(false);
             });
         }},
        {"all moved and taken back", [&] {
             return onEverySheet(wxS("unmoved.dsn"), [&](CTavrinDoc& sheet, int) {
                 moveAll(sheet);
                 sheet.Undo(false);
             });
         }},
        {"all moved, taken back, brought back and taken back", [&] {
             return onEverySheet(wxS("removed.dsn"), [&](CTavrinDoc& sheet, int) {
                 moveAll(sheet);
                 sheet.Undo(false);
                 sheet.Redo();
                 sheet.Undo(false);
             });
         }},
    };
    for (const RoadRow& row : roads) {
        SCOPED_TRACE(row.road);
        const std::string back = row.run();
        EXPECT_TRUE(back == saved) << FirstPartingLine(saved, back);
    }
}

// Every design file the program wrote saves as it was at the first save after
// it is opened, with the files it names found beside it: the examples, the
// designs the tests keep, and the designs built in code once saved.
TEST_F(DesignRoundTripTest, AFileTheProgramWroteSavesAsItWasAtTheFirstSave)
{
    TempFolder built;
    ASSERT_FALSE(WriteSymbolDesigns(built.Path()).empty());
    ASSERT_FALSE(WriteOrientationDesign(built.Path()).empty());
    const wxString folders[] = {wxS(PELMAR_SOURCE_DIR "/examples"), wxS(PELMAR_TEST_DATA "/designs"), built.Path(),
                                folder.Path()};
    int designs = 0;
    for (const wxString& from : folders) {
        // A copy of the folder, so that the files each design names are where it names them.
        TempFolder copy;
        wxArrayString names;
        wxDir::GetAllFiles(from, &names, wxS("*.dsn"), wxDIR_FILES);
        for (const wxString& path : names)
            WriteBytes(copy.File(wxFileName(path).GetFullName()), ReadBytes(path));
        for (const wxString& path : names) {
            const wxString name = wxFileName(path).GetFullName();
            // The design of every kind was written by hand: its first save is the program's.
            if (name == wxS("every.dsn") || name == wxS("empty.dsn"))
                continue;
            SCOPED_TRACE(path.utf8_string());
            ++designs;
            const std::string file = ReadBytes(copy.File(name));
            TestDesign design;
            ASSERT_EQ(design.LoadDesignFile(copy.File(name)), CTavrinMultiDoc::READ_OK);
            EXPECT_TRUE(design.GetFileReport().IsEmpty()) << design.GetFileReport().AllText();
            ASSERT_TRUE(design.SaveDesignFile(copy.File(wxS("again-") + name)));
            const std::string again = ReadBytes(copy.File(wxS("again-") + name));
            EXPECT_TRUE(again == file) << FirstPartingLine(file, again);
        }
    }
    EXPECT_GE(designs, 8) << "a folder of designs was not found";
}

// The starter library, as the program writes it: exported, imported and
// exported again it is the same file; each element's drawing opened in the
// symbol editor writes the bytes the library holds, and stored again from
// there the library exports the same file.
TEST_F(DesignRoundTripTest, ALibraryTheProgramWroteGivesTheSameBytesBack)
{
    CMemoryLibraryStore first;
    ASSERT_EQ(first.ImportXml(wxS(PELMAR_SOURCE_DIR "/library/Basic.xml")), 15) << first.GetReport().AllText();
    ASSERT_TRUE(first.ExportXml(folder.File(wxS("first.xml"))));
    const std::string exported = ReadBytes(folder.File(wxS("first.xml")));

    // Into a library in memory and into a database library as the program ships it.
    CMemoryLibraryStore memory;
    CLibraryDb database;
    ASSERT_TRUE(database.Create(folder.File(wxS("Basic"))));
    CLibraryStore* const stores[] = {&memory, &database};
    for (CLibraryStore* store : stores) {
        SCOPED_TRACE(store == &memory ? "in memory" : "database");
        ASSERT_EQ(store->ImportXml(folder.File(wxS("first.xml"))), 15) << store->GetReport().AllText();
        EXPECT_TRUE(store->GetReport().IsEmpty()) << store->GetReport().AllText();
        ASSERT_TRUE(store->ExportXml(folder.File(wxS("second.xml"))));
        const std::string again = ReadBytes(folder.File(wxS("second.xml")));
        EXPECT_TRUE(again == exported) << FirstPartingLine(exported, again);

        std::vector<int> ids;
        for (const auto& [id, element] : store->GetElements())
            ids.push_back(id);
        for (int id : ids) {
            SCOPED_TRACE(id);
            const CLibraryStoreNameSet* element = store->FindElement(id);
            ASSERT_NE(element, nullptr);
            std::string held;
            if (std::unique_ptr<CStream> stream = store->OpenSymbolStream(*element)) {
                char buffer[4096];
                for (UINT n = stream->Read(buffer, sizeof buffer); n > 0; n = stream->Read(buffer, sizeof buffer))
                    held.append(buffer, n);
            }
            ASSERT_FALSE(held.empty());
            CTavrinMultiSymbolDoc symbol(store, *element);
            EXPECT_FALSE(symbol.IsReadWithErrors()) << symbol.GetFileReport().AllText();
            const std::vector<BYTE> written = symbol.ToBytes();
            const std::string writtenText(written.begin(), written.end());
            EXPECT_TRUE(writtenText == held) << FirstPartingLine(held, writtenText);
            EXPECT_EQ(symbol.Save({}), CTavrinMultiSymbolDoc::SaveResult::Stored);
        }
        ASSERT_TRUE(store->ExportXml(folder.File(wxS("stored.xml"))));
        const std::string stored = ReadBytes(folder.File(wxS("stored.xml")));
        EXPECT_TRUE(stored == exported) << FirstPartingLine(exported, stored);
    }
}
