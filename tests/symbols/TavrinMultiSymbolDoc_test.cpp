// The symbol-editor document without a window: parts and their tabs, the
// shared and per-part drawings, the drawing read from every form a store
// keeps and written back in the library form, and Save into a library.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "LegacyLibraryBuilder.h"
#include "model/XmlTestSupport.h"
#include "model/StreamMemory.h"
#include "objects/DrawBlockImport.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryTestSupport.h"
#include "symbols/TavrinMultiSymbolDoc.h"
#include "symbols/TavrinSymbolDoc.h"

using namespace library_test;

namespace {

using DrawingSaveResult = CTavrinMultiSymbolDoc::SaveResult;
using ModeSwitch = CTavrinMultiSymbolDoc::ModeSwitch;

// A pin of the part, numbered, at (x, 0) in millimetres.
std::string NumberedPinXml(int part, int number, int x)
{
    return "<PIN pos='" + std::to_string(x) + ".00000,0.00000' which='0' elec='0' direction='3' part='" +
           std::to_string(part) + "' number='" + std::to_string(number) +
           "' show='3' length='10' number_pos='0' centre_name='0'>P" + std::to_string(number) + "</PIN>\n";
}

const std::string kRectangle = "<RECTANGLE a='-8.00000,-8.00000' b='0.00000,0.00000' style='0' fill='0'/>\n";

// A drawing element holding a rectangle and a pin of each part given.
std::string PartsSheetXml(const std::vector<int>& pinParts)
{
    std::string xml = "<Tavro>\n" + kRectangle;
    int number = 1;
    for (int part : pinParts) {
        xml += NumberedPinXml(part, number, number * 2);
        ++number;
    }
    return xml + "</Tavro>\n";
}

std::string Document(const std::string& body) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body; }

// Reads the drawing stream into the document.
bool ReadDrawing(CTavrinMultiSymbolDoc& doc, const std::string& bytes)
{
    CStreamMemory stream = xml_test::StreamOf(bytes);
    return doc.ReadStream(stream);
}

// (part, number) of every pin of the sheet, in list order.
std::vector<std::pair<int, wxString>> PinsOf(const CTavrinDoc& sheet)
{
    std::vector<std::pair<int, wxString>> pins;
    for (CDrawingObject* object : sheet.GetObjects())
        if (auto* pin = dynamic_cast<CDrawPin*>(object))
            pins.emplace_back(pin->GetPart(), pin->GetNumber());
    return pins;
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

std::vector<wxString> Titles(CTavrinMultiSymbolDoc& doc)
{
    std::vector<wxString> titles;
    for (int i = 0; i < doc.GetSheetCount(); ++i)
        titles.push_back(doc.GetSheetTitle(i));
    return titles;
}

std::string WrittenBytes(CTavrinMultiSymbolDoc& doc)
{
    const std::vector<BYTE> bytes = doc.ToBytes();
    return std::string(bytes.begin(), bytes.end());
}

class TavrinMultiSymbolDocTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallSymbolFamilies(); }

    TempFolder folder;
    pelmar::MessageCapture messages;  // nothing reaches the screen
};

TEST_F(TavrinMultiSymbolDocTest, ANewDocumentIsOneEmptySharedSheetOfOnePart)
{
    CTavrinMultiSymbolDoc doc;
    EXPECT_EQ(doc.GetSheetCount(), 1);
    EXPECT_EQ(Titles(doc), (std::vector<wxString>{wxS("Part A")}));
    EXPECT_FALSE(doc.HasDrawingPerPart());
    EXPECT_EQ(doc.GetStore(), nullptr);
    EXPECT_EQ(doc.GetElement().GetCount(), 0);
    ASSERT_NE(doc.GetSheet(0), nullptr);
    EXPECT_TRUE(doc.GetSheet(0)->IsSymbolSheet());
    EXPECT_EQ(doc.GetSheet(0)->GetRootTag(), wxS("Tavro"));
    EXPECT_EQ(doc.GetCurrentIndex(), 0);
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.UsesLibraryStore(nullptr));
}

TEST_F(TavrinMultiSymbolDocTest, ASharedDrawingShowsOneTabPerPartOnTheSameSheet)
{
    CTavrinMultiSymbolDoc doc;
    ASSERT_TRUE(ReadDrawing(doc, Document(PartsSheetXml({0, 0}))));
    ASSERT_TRUE(doc.SetPartsInPackage(3));
    EXPECT_EQ(Titles(doc), (std::vector<wxString>{wxS("Part A"), wxS("Part B"), wxS("Part C")}));
    EXPECT_EQ(doc.GetSheet(0), doc.GetSheet(2));
    EXPECT_TRUE(doc.IsModified()) << "the package changed";

    // Part B has no pins while part A has two: the question is asked, and on
    // Yes part A's pins are copied into part B.
    int asked = 0;
    doc.SetCopyPinsQuestion([&] {
        ++asked;
        return true;
    });
    doc.SetCurrentIndex(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc.GetCurrentIndex(), 1);
    EXPECT_EQ(doc.GetCurrentPart(), 1);
    EXPECT_EQ(doc.GetSheet(0)->GetCurrentPart(), 1);
    EXPECT_EQ(PinsOf(*doc.GetSheet(0)), (std::vector<std::pair<int, wxString>>{
                                            {0, wxS("1")}, {0, wxS("2")}, {1, wxS("1")}, {1, wxS("2")}}));
    // The copies are one undoable step.
    doc.GetSheet(0)->Undo(true);
    EXPECT_EQ(PinsOf(*doc.GetSheet(0)).size(), 2u);

    // Back to A (it has pins: no question), then to C answering No: nothing copied.
    doc.SetCurrentIndex(0);
    EXPECT_EQ(asked, 1);
    doc.SetCopyPinsQuestion([&] {
        ++asked;
        return false;
    });
    doc.SetCurrentIndex(2);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(PinsOf(*doc.GetSheet(0)).size(), 2u);
    EXPECT_EQ(doc.GetCurrentIndex(), 2);

    // Only the current part's pins show, and a pin drawn now belongs to it.
    for (CDrawingObject* object : doc.GetSheet(0)->GetObjects()) {
        if (auto* pin = dynamic_cast<CDrawPin*>(object)) {
            EXPECT_TRUE(pin->IsHidden()) << "part A's pin on part C's tab";
        }
    }
    doc.OnPinTool();
    auto* tool = dynamic_cast<CDrawPin*>(doc.GetSheet(0)->GetTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetPart(), 2);
    EXPECT_FALSE(tool->IsHidden());

    // An index outside the parts changes nothing.
    doc.SetCurrentIndex(3);
    doc.SetCurrentIndex(-1);
    EXPECT_EQ(doc.GetCurrentIndex(), 2);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(TavrinMultiSymbolDocTest, LoweringThePartCountDropsThePinsOrSheetsOfTheDroppedParts)
{
    {
        SCOPED_TRACE("shared");
        CTavrinMultiSymbolDoc doc;
        ASSERT_TRUE(ReadDrawing(doc, Document(PartsSheetXml({0, 1, 2, 3, 3}))));
        EXPECT_EQ(doc.GetSheetCount(), 4) << "one part more than the highest pin's";
        doc.SetCurrentIndex(3);
        ASSERT_TRUE(doc.SetPartsInPackage(2));
        EXPECT_EQ(doc.GetSheetCount(), 2);
        EXPECT_EQ(doc.GetCurrentIndex(), 1) << "part B takes over from the dropped D";
        EXPECT_EQ(PinsOf(*doc.GetSheet(0)),
                  (std::vector<std::pair<int, wxString>>{{0, wxS("1")}, {1, wxS("2")}}));
        EXPECT_EQ(doc.GetSheet(0)->GetObjectCount(), 3u) << "the rectangle stays";

        // Undo brings back the dropped pins with their parts; redo drops both.
        CTavrinDoc& sheet = *doc.GetSheet(0);
        const struct {
            const char* step;
            bool undo;
            int parts;
            std::size_t objects;
        } steps[] = {{"undo", true, 4, 6u}, {"redo", false, 2, 3u}, {"undo again", true, 4, 6u}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.step);
            if (step.undo)
                sheet.Undo(true);
            else
                sheet.Redo();
            EXPECT_EQ(doc.GetPartCount(), step.parts);
            EXPECT_EQ(doc.GetSheetCount(), step.parts);
            EXPECT_EQ(sheet.GetObjectCount(), step.objects);
            EXPECT_LT(doc.GetCurrentIndex(), step.parts);
        }
    }
    {
        SCOPED_TRACE("one sheet per part");
        CTavrinMultiSymbolDoc doc;
        ASSERT_TRUE(ReadDrawing(doc, Document("<TavroSheets>" + PartsSheetXml({0, 1}) + PartsSheetXml({0}) + PartsSheetXml({0}) +
                                       PartsSheetXml({0, 0}) + "</TavroSheets>\n")));
        ASSERT_TRUE(doc.HasDrawingPerPart());
        EXPECT_EQ(doc.GetSheetCount(), 4);
        CTavrinDoc* second = doc.GetSheet(1);
        EXPECT_NE(doc.GetSheet(0), second);
        doc.SetCurrentIndex(3);
        ASSERT_TRUE(doc.SetPartsInPackage(2));
        EXPECT_EQ(doc.GetSheetCount(), 2);
        EXPECT_EQ(doc.GetCurrentIndex(), 1);
        EXPECT_EQ(doc.GetSheet(1), second) << "the kept sheets stay as they were";
        EXPECT_EQ(PinsOf(*doc.GetSheet(0)), (std::vector<std::pair<int, wxString>>{{0, wxS("1")}}))
            << "sheet A keeps only part A's pins";

        // Raising it again adds empty sheets; a pin drawn on one of them
        // belongs to its sheet's part.
        ASSERT_TRUE(doc.SetPartsInPackage(3));
        EXPECT_EQ(Titles(doc), (std::vector<wxString>{wxS("Part A"), wxS("Part B"), wxS("Part C")}));
        EXPECT_EQ(doc.GetSheet(2)->GetObjectCount(), 0u);
        doc.SetCurrentIndex(2);
        doc.OnPinTool();
        auto* tool = dynamic_cast<CDrawPin*>(doc.GetSheet(2)->GetTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->GetPart(), 2);
        EXPECT_FALSE(tool->IsHidden());
        EXPECT_EQ(doc.GetCurrentSheet(), doc.GetSheet(2));
    }
    // The parts dialog's values outside 1 to 26 change nothing.
    CTavrinMultiSymbolDoc doc;
    for (int value : {0, -1, 27})
        EXPECT_FALSE(doc.SetPartsInPackage(value)) << value;
    EXPECT_TRUE(doc.SetPartsInPackage(26));
    EXPECT_EQ(doc.GetSheetTitle(25), wxS("Part Z"));
}

TEST_F(TavrinMultiSymbolDocTest, ALibrarySymbolPlacedOnTheSheetBecomesCopiesOfItsObjects)
{
    CMemoryLibraryStore store;
    CLibraryStoreNameSet& held = store.AddElement(Element({Name("R", "resistor")}), BytesOf(kPinAndRectDrawing));
    CTavrinMultiSymbolDoc doc;
    CTavrinDoc& sheet = *doc.GetSheet(0);
    sheet.PlaceSymbol(*held.GetEntry(0));
    EXPECT_EQ(KindsOf(sheet.GetObjects()), (std::vector<int>{KIND_PIN, KIND_RECTANGLE}));
    EXPECT_EQ(sheet.GetSelection().size(), 2u) << "carried by the block tool";
    EXPECT_NE(dynamic_cast<CDrawBlockImport*>(sheet.GetTool()), nullptr);
    EXPECT_TRUE(messages.Messages().empty());
}

// One drawing per part: each sheet is its part's drawing. It shows every
// pin it holds, as that part placed on a design does (also a pin that names
// part A, as drawings stored earlier have them), and a pin drawn on it
// belongs to its part, whether the sheet was read or added with the parts.
TEST_F(TavrinMultiSymbolDocTest, EachPartsDrawingShowsItsPinsAndGivesNewPinsItsPart)
{
    CTavrinMultiSymbolDoc doc;
    ASSERT_TRUE(ReadDrawing(doc, Document("<TavroSheets>" + PartsSheetXml({0}) + PartsSheetXml({1, 1, 0}) +
                                          "</TavroSheets>\n")));
    ASSERT_TRUE(doc.HasDrawingPerPart());
    ASSERT_TRUE(doc.SetPartsInPackage(3));
    const auto expectPart = [&](int index, int part) {
        SCOPED_TRACE(testing::Message() << "tab " << index);
        doc.SetCurrentIndex(index);
        CTavrinDoc& sheet = *doc.GetSheet(index);
        EXPECT_EQ(doc.GetCurrentSheet(), &sheet);
        EXPECT_EQ(doc.GetCurrentPart(), part);
        for (CDrawingObject* object : sheet.GetObjects()) {
            if (auto* pin = dynamic_cast<CDrawPin*>(object)) {
                EXPECT_FALSE(pin->IsHidden()) << "pin " << pin->GetNumber();
                EXPECT_TRUE(pin->IntersectsRect(pin->a.x, pin->a.x, pin->a.y, pin->a.y)) << "pin " << pin->GetNumber();
            }
        }
        doc.OnPinTool();
        auto* tool = dynamic_cast<CDrawPin*>(sheet.GetTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->GetPart(), part);
        EXPECT_FALSE(tool->IsHidden());
    };
    expectPart(0, 0);
    expectPart(1, 1);
    expectPart(2, 2);
    EXPECT_EQ(PinsOf(*doc.GetSheet(1)),
              (std::vector<std::pair<int, wxString>>{{1, wxS("1")}, {1, wxS("2")}, {0, wxS("3")}}))
        << "the pins keep the parts they were read with";
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(TavrinMultiSymbolDocTest, TheDrawingModeSwitchesOnlyWithOnePart)
{
    CTavrinMultiSymbolDoc doc;
    ASSERT_TRUE(ReadDrawing(doc, Document(PartsSheetXml({0}))));
    EXPECT_EQ(doc.SetDrawingPerPart(false), ModeSwitch::Unchanged);
    EXPECT_FALSE(doc.IsModified());
    CTavrinDoc* sheet = doc.GetSheet(0);
    EXPECT_EQ(doc.SetDrawingPerPart(true), ModeSwitch::Switched);
    EXPECT_TRUE(doc.HasDrawingPerPart());
    EXPECT_EQ(doc.GetSheet(0), sheet) << "the one sheet serves either way";
    EXPECT_TRUE(doc.IsModified());

    ASSERT_TRUE(doc.SetPartsInPackage(2));
    EXPECT_EQ(doc.SetDrawingPerPart(false), ModeSwitch::Refused);
    EXPECT_TRUE(doc.HasDrawingPerPart());
    EXPECT_EQ(doc.GetSheetCount(), 2);

    ASSERT_TRUE(doc.SetPartsInPackage(1));
    EXPECT_EQ(doc.SetDrawingPerPart(false), ModeSwitch::Switched);
    ASSERT_TRUE(doc.SetPartsInPackage(3));
    EXPECT_EQ(doc.SetDrawingPerPart(true), ModeSwitch::Refused);
    EXPECT_FALSE(doc.HasDrawingPerPart());
}

TEST_F(TavrinMultiSymbolDocTest, AnElementReadFromALegacyStreamHasOnePartMoreThanItsHighestPin)
{
    CMemoryLibraryStore store;
    CLibraryStoreNameSet& held =
        store.AddElement(Element({Name("OLD", "legacy")}, 1), BytesOf(LegacyPinDrawing({0, 2, 1})));
    CTavrinMultiSymbolDoc doc(&store, held);
    EXPECT_TRUE(doc.GetFileReport().IsEmpty());
    EXPECT_FALSE(doc.HasDrawingPerPart());
    EXPECT_EQ(doc.GetSheetCount(), 3);
    EXPECT_EQ(PinsOf(*doc.GetSheet(0)),
              (std::vector<std::pair<int, wxString>>{{0, wxS("1")}, {2, wxS("2")}, {1, wxS("3")}}));
    EXPECT_EQ(doc.GetCurrentIndex(), 0);
    EXPECT_EQ(doc.GetTitle(), wxS("Symbol - OLD"));
    EXPECT_TRUE(doc.UsesLibraryStore(&store));
    EXPECT_FALSE(doc.IsModified());

    // A damaged legacy drawing opens as one empty sheet with the reason in the report.
    std::string damaged = LegacyPinDrawing({0, 1});
    damaged.resize(damaged.size() - 6);
    CLibraryStoreNameSet& broken = store.AddElement(Element({Name("BROKEN", "")}, 2), BytesOf(damaged));
    CTavrinMultiSymbolDoc opened(&store, broken);
    EXPECT_EQ(opened.GetSheetCount(), 2) << "the package keeps its two parts";
    EXPECT_TRUE(opened.IsEmpty());
    EXPECT_FALSE(opened.GetFileReport().IsEmpty());

    // An element without a drawing (a new one) is one empty sheet.
    CLibraryStoreNameSet fresh(&store);
    fresh.Reset();
    CTavrinMultiSymbolDoc created(&store, fresh);
    EXPECT_EQ(created.GetSheetCount(), 1);
    EXPECT_TRUE(created.IsEmpty());
    EXPECT_EQ(created.GetTitle(), wxS("Symbol - New symbol"));
    EXPECT_TRUE(created.GetFileReport().IsEmpty());
    EXPECT_TRUE(messages.Messages().empty());
}

// A pin may name any part up to 255; a package has at most 26 (A to Z). The
// legacy and the XML drawing open with the same tabs, the last "Part Z", and
// keep every pin.
TEST_F(TavrinMultiSymbolDocTest, PinsOfPartsPastZOpenWithTwentySixTabsInEitherForm)
{
    const struct {
        std::vector<int> parts;
        int tabs;
    } cases[] = {
        {{32}, 26}, {{120}, 26}, {{255}, 26}, {{0, 31, 2}, 26}, {{25}, 26}, {{24}, 25}, {{0}, 1},
    };
    CMemoryLibraryStore store;
    for (const auto& c : cases) {
        const std::string forms[] = {LegacyPinDrawing(c.parts), Document(PartsSheetXml(c.parts))};
        for (const std::string& bytes : forms) {
            SCOPED_TRACE(testing::Message() << "pin part " << c.parts.back()
                                            << (bytes == forms[0] ? " legacy" : " xml"));
            CLibraryStoreNameSet& held = store.AddElement(Element({Name("MANY", "")}, 1), BytesOf(bytes));
            CTavrinMultiSymbolDoc doc(&store, held);
            EXPECT_TRUE(doc.GetFileReport().IsEmpty());
            EXPECT_EQ(doc.GetSheetCount(), c.tabs);
            EXPECT_EQ(Titles(doc).back(), wxString::Format(wxS("Part %c"), static_cast<char>('A' + c.tabs - 1)));
            EXPECT_EQ(PinsOf(*doc.GetSheet(0)).size(), c.parts.size());
            // The last tab can be chosen; none beyond it.
            doc.SetCurrentIndex(c.tabs);
            EXPECT_EQ(doc.GetCurrentIndex(), 0);
            doc.SetCurrentIndex(c.tabs - 1);
            EXPECT_EQ(doc.GetCurrentIndex(), c.tabs - 1);
        }
    }
}

TEST_F(TavrinMultiSymbolDocTest, WrittenAndReadBackTheDrawingIsEqualByValue)
{
    const struct {
        const char* name;
        std::string xml;
        bool perPart;
        int parts;
    } cases[] = {
        {"shared", Document(PartsSheetXml({0, 1, 1})), false, 2},
        {"one per part", Document("<TavroSheets>" + PartsSheetXml({0, 0}) + PartsSheetXml({0}) + PartsSheetXml({}) + "</TavroSheets>"),
         true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTavrinMultiSymbolDoc first;
        ASSERT_TRUE(ReadDrawing(first, c.xml));
        ASSERT_EQ(first.HasDrawingPerPart(), c.perPart);
        ASSERT_EQ(first.GetSheetCount(), c.parts);
        // A change not yet saved is written.
        first.GetSheet(0)->SetNewUndoLevel();
        first.GetSheet(0)->RemoveObject(first.GetSheet(0)->GetObjects().front());
        const std::string written = WrittenBytes(first);
        EXPECT_EQ(Count(written, "<RECTANGLE"), static_cast<std::size_t>((c.perPart ? c.parts : 1) - 1)) << "sheet A lost its rectangle";
        EXPECT_EQ(written.find("<NAME"), std::string::npos) << "no sheet header in the library form";
        EXPECT_EQ(written.find("<OPTIONS"), std::string::npos);

        CTavrinMultiSymbolDoc second;
        ASSERT_TRUE(ReadDrawing(second, written));
        EXPECT_EQ(second.HasDrawingPerPart(), c.perPart);
        ASSERT_EQ(second.GetSheetCount(), c.parts);
        for (int i = 0; i < (c.perPart ? c.parts : 1); ++i) {
            EXPECT_EQ(PinsOf(*second.GetSheet(i)), PinsOf(*first.GetSheet(i))) << i;
            EXPECT_EQ(KindsOf(second.GetSheet(i)->GetObjects()), KindsOf(first.GetSheet(i)->GetObjects())) << i;
        }
        EXPECT_EQ(WrittenBytes(second), written);
    }
}

TEST_F(TavrinMultiSymbolDocTest, SaveStoresIntoTheLibraryOnOkAndNothingOnCancel)
{
    CLibraryDb db;
    ASSERT_TRUE(db.Create(folder.File(wxS("lib"))));
    CLibraryStoreNameSet element(&db);
    element.Reset();
    CTavrinMultiSymbolDoc doc(&db, element);
    ASSERT_TRUE(ReadDrawing(doc, Document("<TavroSheets>" + PartsSheetXml({0}) + PartsSheetXml({0, 0}) + PartsSheetXml({0}) +
                                   "</TavroSheets>")));
    ASSERT_TRUE(doc.SetPartsInPackage(2));
    doc.GetElement().ORIENTATION = 2;
    ASSERT_TRUE(doc.IsModified());

    // Cancel: nothing reaches the library and the document stays modified.
    int asked = 0;
    EXPECT_EQ(doc.Save([&](CLibraryStoreNameSet& shown) {
        ++asked;
        EXPECT_EQ(shown.PPP, 2) << "the dialog shows the part count";
        return false;
    }),
              DrawingSaveResult::Cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(db.GetElementCount(), 0);
    EXPECT_TRUE(doc.IsModified());

    // A name the library cannot hold: refused with the reason, still modified.
    EXPECT_EQ(doc.Save([](CLibraryStoreNameSet& shown) {
        shown.GetEntry(0)->m_name = wxString(wxS('N'), 300);
        return true;
    }),
              DrawingSaveResult::NotStored);
    EXPECT_EQ(db.GetElementCount(), 0);
    EXPECT_FALSE(db.GetReport().IsEmpty());
    EXPECT_TRUE(doc.IsModified());

    // OK, with the name changed in the dialog.
    EXPECT_EQ(doc.Save([&](CLibraryStoreNameSet& shown) {
        ++asked;
        shown.GetEntry(0)->m_name = wxS("DUAL");
        shown.GetEntry(0)->m_attributes = {Field("Value", "", "TL072", 0)};
        return true;
    }),
              DrawingSaveResult::Stored);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(db.GetElementCount(), 1);
    const int id = doc.GetElement().GetId();
    ASSERT_NE(db.FindElement(id), nullptr);

    // What the library holds, read back through a new document, is what was saved.
    CLibraryDb reopened;
    reopened.Open(db.GetPath());
    ASSERT_TRUE(reopened.GetReport().IsEmpty());
    CLibraryStoreNameSet* stored = reopened.FindElement(id);
    ASSERT_NE(stored, nullptr);
    CTavrinMultiSymbolDoc again(&reopened, *stored);
    EXPECT_EQ(again.GetTitle(), wxS("Symbol - DUAL"));
    EXPECT_EQ(again.GetElement().PPP, 2);
    EXPECT_EQ(again.GetElement().ORIENTATION, 2);
    ASSERT_EQ(again.GetElement().GetEntry(0)->m_attributes.size(), 1u);
    EXPECT_EQ(again.GetElement().GetEntry(0)->m_attributes[0].DEFAULT, wxS("TL072"));
    EXPECT_TRUE(again.HasDrawingPerPart());
    EXPECT_EQ(WrittenBytes(again), WrittenBytes(doc));

    // Saved again: the element is replaced, not added.
    EXPECT_EQ(doc.Save({}), DrawingSaveResult::Stored);
    EXPECT_EQ(db.GetElementCount(), 1);
    EXPECT_NE(doc.GetElement().GetId(), id);

    // A document without a store stores nothing.
    CTavrinMultiSymbolDoc loose;
    EXPECT_EQ(loose.Save({}), DrawingSaveResult::NotStored);
    EXPECT_TRUE(messages.Messages().empty());
}

// A drawing the library holds cut short reads with errors, and is stored
// again only when the question says yes; without a question, never.
TEST_F(TavrinMultiSymbolDocTest, ADrawingReadWithErrorsIsStoredOnlyWhenTheQuestionSaysYes)
{
    CLibraryDb db;
    ASSERT_TRUE(db.Create(folder.File(wxS("lib"))));
    CLibraryStoreNameSet element(&db);
    element.Reset();
    int id = 0;
    {
        CTavrinMultiSymbolDoc whole(&db, element);
        ASSERT_EQ(whole.Save({}), DrawingSaveResult::Stored);
        id = whole.GetElement().GetId();
    }
    ASSERT_NE(db.FindElement(id), nullptr);
    // The drawing cut short where the library keeps it.
    const std::string cut = Document(PartsSheetXml({0, 1})).substr(0, 120);
    {
        sqlite3* file = nullptr;
        ASSERT_EQ(sqlite3_open(folder.File(wxS("lib.mdb")).utf8_str(), &file), SQLITE_OK);
        sqlite3_stmt* update = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(file, "UPDATE [Symbol] SET Data = ?", -1, &update, nullptr), SQLITE_OK);
        sqlite3_bind_blob(update, 1, cut.data(), static_cast<int>(cut.size()), SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
        sqlite3_finalize(update);
        sqlite3_close(file);
    }

    CTavrinMultiSymbolDoc doc(&db, *db.FindElement(id));
    EXPECT_TRUE(doc.IsReadWithErrors());
    EXPECT_FALSE(doc.GetFileReport().IsEmpty());
    int asked = 0;
    const struct {
        const char* answer;
        bool ask;
        bool yes;
        DrawingSaveResult result;
    } answers[] = {{"no question", false, false, DrawingSaveResult::Cancelled},
                   {"no", true, false, DrawingSaveResult::Cancelled},
                   {"yes", true, true, DrawingSaveResult::Stored}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        CTavrinMultiSymbolDoc::ReadErrorsQuestion question;
        if (a.ask)
            question = [&](const CTavrinMultiSymbolDoc& shown) {
                ++asked;
                EXPECT_EQ(&shown, &doc);
                return a.yes;
            };
        EXPECT_EQ(doc.Save({}, question), a.result);
    }
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(doc.IsReadWithErrors()) << "stored: as the library holds it now";
    EXPECT_EQ(doc.Save({}), DrawingSaveResult::Stored);
    ASSERT_NE(db.FindElement(doc.GetElement().GetId()), nullptr);
    const CTavrinMultiSymbolDoc again(&db, *db.FindElement(doc.GetElement().GetId()));
    EXPECT_FALSE(again.IsReadWithErrors());
}

}  // namespace
