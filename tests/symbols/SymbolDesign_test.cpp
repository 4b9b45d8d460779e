// A whole design with placed symbols and a hierarchical symbol through the
// design file: saved, loaded and saved again it is the same file, and what is
// loaded is what was built. The example designs in examples/, and the op amp
// example with its orientation row in tests/data/designs, are these designs
// as first saved (PELMAR_WRITE_EXAMPLES=1 writes them anew).
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SymbolDesignSupport.h"
#include "model/DocResource.h"
#include "model/StreamMemory.h"
#include "model/XMLWriter.h"
#include "objects/DrawLabel.h"
#include "objects/JunctionUtils.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "platform/FileReport.h"
#include "platform/ResourceMessage.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/DrawMethod.h"

namespace {

std::vector<CDrawMethod*> PlacedSymbols(CTavrinDoc* sheet)
{
    std::vector<CDrawMethod*> symbols;
    for (CDrawingObject* object : sheet->GetObjects())
        if (auto* symbol = dynamic_cast<CDrawMethod*>(object))
            symbols.push_back(symbol);
    return symbols;
}

// The first line where two files differ, with its number, for a readable
// failure instead of two whole files.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::size_t line = 1, start = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) {
            const auto end = [&](const std::string& s) { return s.substr(start, s.find('\n', i) - start); };
            return "line " + std::to_string(line) + ":\n  " + end(a) + "\n  " + end(b);
        }
        if (a[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    return a.size() == b.size() ? std::string() : "one file is longer";
}

int CountConnectionPoints(CDrawingObject* object)
{
    int n = 0;
    object->ForEachConnectionPoint([&](const CDoublePoint&) { ++n; });
    return n;
}

// The sheet's element as a file holds it.
std::string SheetText(CTavrinDoc& sheet)
{
    CStreamMemory text;
    {
        CXMLWriter writer(&text);
        sheet.WriteXmlAll(writer, true, false);
    }
    return std::string(text.View());
}

class SymbolDesign : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterSymbolsForTests(); }

    TempFolder folder;
};

TEST_F(SymbolDesign, ExampleFilesAreWhatWeWriteAndReadBackUnchanged)
{
    const wxString orientationName = wxString::FromUTF8(kOrientationDesignName);
    // The examples, and the op amp example with its orientation row that the
    // tests keep beside its sub-design; the last name is the op amp design.
    const struct {
        wxString folder;
        wxString (*write)(const wxString&);
        std::vector<wxString> names;
    } sets[] = {
        {wxS(PELMAR_SOURCE_DIR "/examples"), &WriteSymbolDesigns,
         {wxS("amplifier.dsn"), wxS("filter.dsn"), wxS("opamp.dsn")}},
        {wxS(PELMAR_TEST_DATA "/designs"), &WriteOrientationDesign, {wxS("filter.dsn"), orientationName}},
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.folder.utf8_string());
        if (wxGetEnv(wxS("PELMAR_WRITE_EXAMPLES"), nullptr))
            ASSERT_FALSE(set.write(set.folder).empty());
        TempFolder built;
        ASSERT_FALSE(set.write(built.Path()).empty());
        for (const wxString& name : set.names)
            EXPECT_EQ(FirstDifference(ReadBytes(built.File(name)), ReadBytes(set.folder + wxS("/") + name)), "")
                << name;

        // A copy opens without a word and saves as it was, the sub-design
        // found beside it.
        TempFolder copy;
        for (const wxString& name : set.names)
            WriteBytes(copy.File(name), ReadBytes(set.folder + wxS("/") + name));
        const wxString opamp = copy.File(set.names.back());
        TestDesign design;
        pelmar::MessageCapture capture;
        ASSERT_EQ(design.LoadDesignFile(opamp), CTavrinMultiDoc::READ_OK);
        EXPECT_TRUE(design.GetFileReport().IsEmpty());
        for (CDrawMethod* symbol : PlacedSymbols(design.GetSheet(0)))
            EXPECT_FALSE(symbol->IsUndefined()) << symbol->GetReference();
        EXPECT_TRUE(capture.Messages().empty());
        ASSERT_TRUE(design.SaveDesignFile(copy.File(wxS("again.dsn"))));
        EXPECT_EQ(FirstDifference(ReadBytes(copy.File(wxS("again.dsn"))), ReadBytes(opamp)), "");
    }
}

// The amplifier example as the printing and window tests take it: two named
// sheets of 1485 x 1050 with title blocks, the first holding a transistor
// stage and the second the output stage it drives through the label OUT,
// each part defined, numbered and carrying its deck template.
TEST_F(SymbolDesign, TheAmplifierExampleIsATransistorStageOnTwoSheets)
{
    TestDesign design;
    pelmar::MessageCapture capture;
    ASSERT_EQ(design.LoadDesignFile(wxS(PELMAR_SOURCE_DIR "/examples/amplifier.dsn")), CTavrinMultiDoc::READ_OK);
    EXPECT_TRUE(design.GetFileReport().IsEmpty());
    EXPECT_TRUE(capture.Messages().empty());
    ASSERT_EQ(design.GetSheetCount(), 2);
    EXPECT_EQ(design.GetSheet(0)->GetSheetName(), wxS("Входной каскад"));
    EXPECT_EQ(design.GetSheet(1)->GetSheetName(), wxS("Выходной каскад"));
    for (int i = 0; i < 2; ++i) {
        const CDesignDetails& details = design.GetSheet(i)->GetDetails();
        EXPECT_EQ(details.GetSheetSize(), CSize(1485, 1050));
        EXPECT_TRUE(details.GetShowTitleBlock());
        EXPECT_EQ(details.GetTitle(), wxS("Усилитель мощности НЧ"));
        EXPECT_EQ(details.GetSheets(), wxString::Format(wxS("%d"), i + 1));
    }

    const std::vector<wxString> expected[] = {
        {wxS("C1"), wxS("C2"), wxS("G1"), wxS("G2"), wxS("R1"), wxS("R2"), wxS("R3"), wxS("R4"), wxS("R5"),
         wxS("VT1")},
        {wxS("C3"), wxS("C4"), wxS("R6"), wxS("R7"), wxS("R8"), wxS("R9"), wxS("VT2")},
    };
    for (int i = 0; i < 2; ++i) {
        std::vector<wxString> references;
        for (CDrawMethod* symbol : PlacedSymbols(design.GetSheet(i))) {
            SCOPED_TRACE(symbol->GetReference().utf8_string());
            EXPECT_FALSE(symbol->IsUndefined());
            EXPECT_FALSE(symbol->FindFieldValue(wxS("$$SPICE"), true).empty());
            EXPECT_EQ(CountConnectionPoints(symbol), symbol->GetReference().StartsWith(wxS("VT")) ? 3 : 2);
            references.push_back(symbol->GetReference());
        }
        std::sort(references.begin(), references.end());
        EXPECT_EQ(references, expected[i]) << "sheet " << i;
        // The label OUT leaves the first sheet and comes into the second.
        int out = 0;
        for (CDrawingObject* object : design.GetSheet(i)->GetObjects())
            if (auto* label = dynamic_cast<CDrawLabel*>(object))
                out += label->GetText() == wxS("OUT") ? 1 : 0;
        EXPECT_EQ(out, 1) << "sheet " << i;
    }
}

// Every example has its junction dots where its wires meet: the junction
// upkeep that an edit runs over the objects it touches, run over every
// object of every sheet, adds no dot, takes none away and splits no wire,
// so that the first click on a wire leaves the example unchanged.
TEST_F(SymbolDesign, EveryExampleHasItsJunctionDotsWhereItsWiresMeet)
{
    const wxString examples = wxS(PELMAR_SOURCE_DIR "/examples");
    wxArrayString files;
    wxDir::GetAllFiles(examples, &files, wxS("*.dsn"), wxDIR_FILES);
    ASSERT_GE(files.size(), 3u);
    int dots = 0;
    for (const wxString& file : files) {
        TestDesign design;
        ASSERT_EQ(design.LoadDesignFile(file), CTavrinMultiDoc::READ_OK) << file;
        for (int i = 0; i < design.GetSheetCount(); ++i) {
            SCOPED_TRACE(testing::Message() << wxFileName(file).GetFullName() << " sheet " << i);
            CTavrinDoc* sheet = design.GetSheet(i);
            // The upkeep runs as the user's default has it, on.
            sheet->GetOptions().SetAutoJunc(1);
            const std::string before = SheetText(*sheet);
            const std::size_t count = sheet->GetObjectCount();
            {
                CJunctionUtils junctions(sheet);
                for (CDrawingObject* object : sheet->GetObjects()) {
                    junctions.AddObject(object);
                    dots += object->GetKind() == KIND_JUNCTION ? 1 : 0;
                }
                junctions.Apply(true);
            }
            EXPECT_EQ(sheet->GetObjectCount(), count);
            EXPECT_EQ(FirstDifference(SheetText(*sheet), before), "");
            EXPECT_FALSE(sheet->IsModified());
        }
        EXPECT_FALSE(design.IsModified());
    }
    EXPECT_GT(dots, 10) << "the examples' dots were looked at";
}

// Every example design, opened beside the others and saved, gives back its own bytes.
TEST_F(SymbolDesign, EveryExampleResavesByteForByte)
{
    const wxString examples = wxS(PELMAR_SOURCE_DIR "/examples");
    wxArrayString files;
    wxDir::GetAllFiles(examples, &files, wxS("*.dsn"), wxDIR_FILES);
    ASSERT_GE(files.size(), 3u);
    TempFolder copy;
    for (const wxString& file : files)
        WriteBytes(copy.File(wxFileName(file).GetFullName()), ReadBytes(file));
    for (const wxString& file : files) {
        const wxString name = wxFileName(file).GetFullName();
        SCOPED_TRACE(name.utf8_string());
        TestDesign design;
        ASSERT_EQ(design.LoadDesignFile(copy.File(name)), CTavrinMultiDoc::READ_OK);
        EXPECT_TRUE(design.GetFileReport().IsEmpty());
        ASSERT_TRUE(design.SaveDesignFile(copy.File(wxS("saved-") + name)));
        EXPECT_EQ(FirstDifference(ReadBytes(copy.File(wxS("saved-") + name)), ReadBytes(file)), "");
    }
}

TEST_F(SymbolDesign, AFreshDesignSavesUnchangedFromItsFirstSave)
{
    const wxString filterPath = folder.File(wxS("filter.dsn"));
    {
        TestDesign filter;
        BuildFilterDesign(filter);
        ASSERT_TRUE(filter.SaveDesignFile(filterPath));
    }
    wxString previous = folder.File(wxS("built.dsn"));
    {
        TestDesign design;
        BuildAmplifierWithSymbols(design, filterPath);
        ASSERT_TRUE(design.SaveDesignFile(previous));
    }
    // Every load and save gives the file it was loaded from, the first too.
    const std::string built = ReadBytes(previous);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        TestDesign design;
        ASSERT_EQ(design.LoadDesignFile(previous), CTavrinMultiDoc::READ_OK);
        EXPECT_TRUE(design.GetFileReport().IsEmpty());
        const wxString next = folder.File(wxString::Format(wxS("round%d.dsn"), round));
        ASSERT_TRUE(design.SaveDesignFile(next));
        EXPECT_EQ(FirstDifference(ReadBytes(next), built), "");
        previous = next;
    }
    // The sub-design lies beside the design: its path is stored relative.
    EXPECT_NE(built.find("file='filter.dsn'"), std::string::npos);
}

// A symbol that shows the placeholder is saved with the placeholder as definition 0;
// read back, that definition is the sheet's own placeholder, so the symbol is still
// undefined (and left out of numbering) however often the design is saved.
TEST_F(SymbolDesign, AnUndefinedSymbolStaysUndefinedThroughTheFile)
{
    const wxString path = folder.File(wxS("undefined.dsn"));
    {
        TestDesign design;
        auto* symbol = new CDrawMethod(design.GetSheet(0), 0, 0);
        symbol->placing = 0;
        design.GetSheet(0)->Add(std::unique_ptr<CDrawingObject>(symbol));
        ASSERT_TRUE(design.SaveDesignFile(path));
    }
    const std::string first = ReadBytes(path);
    EXPECT_NE(first.find("<SYMBOLDEF id='0'>"), std::string::npos);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TestDesign design;
        ASSERT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
        const std::vector<CDrawMethod*> symbols = PlacedSymbols(design.GetSheet(0));
        ASSERT_EQ(symbols.size(), 1u);
        EXPECT_TRUE(symbols[0]->IsUndefined());
        EXPECT_EQ(symbols[0]->GetSymbol()->GetName(), wxS("No Symbol Defined"));
        EXPECT_EQ(design.GetSheet(0)->GetOptions().GetSymbolTable()->GetCount(), 1);
        ASSERT_TRUE(design.SaveDesignFile(path));
        EXPECT_EQ(FirstDifference(ReadBytes(path), first), "");
    }
}

TEST_F(SymbolDesign, LoadedSymbolsKeepTheirPartsOrientationsAndFields)
{
    const wxString path = WriteOrientationDesign(folder.Path());
    ASSERT_FALSE(path.empty());
    TestDesign design;
    ASSERT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
    const std::vector<CDrawMethod*> symbols = PlacedSymbols(design.GetSheet(0));
    ASSERT_EQ(symbols.size(), 16u);

    // Both parts of the op amp share one package number; part A shows its
    // two supply pins as ordinary connection points.
    EXPECT_EQ(symbols[0]->GetFieldText(0), wxS("DA1A"));
    EXPECT_EQ(symbols[1]->GetFieldText(0), wxS("DA1B"));
    EXPECT_EQ(CountConnectionPoints(symbols[0]), 5);
    EXPECT_EQ(CountConnectionPoints(symbols[1]), 3);
    EXPECT_EQ(symbols[0]->FindFieldValue(wxS("package"), true), wxS("SO-8"));
    EXPECT_EQ(symbols[0]->GetDisplayText(3), wxString());  // the SPICE template is never shown

    // The resistors are numbered in placing order; the row shows all eight
    // orientations with the value hidden on every other one.
    std::vector<int> orientations;
    for (std::size_t i = 6; i < 14; ++i) {
        EXPECT_EQ(symbols[i]->GetReference(), wxString::Format(wxS("R%d"), static_cast<int>(i) - 2));
        orientations.push_back(symbols[i]->GetOrientation());
        EXPECT_EQ(symbols[i]->GetDisplayText(2).empty(), i % 2 == 1) << i;
        EXPECT_EQ(CountConnectionPoints(symbols[i]), 2);
    }
    EXPECT_EQ(orientations, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // The hierarchical symbol finds its design beside the main design and
    // shows the pins of its symbol sheet.
    auto* filter = dynamic_cast<CDrawHierarchicalSymbol*>(symbols[14]);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetReference(), wxS("H1"));
    EXPECT_EQ(CountConnectionPoints(filter), 3);
    EXPECT_FALSE(filter->IsUndefined());

    // The input source that drives the amplifier in its decks.
    EXPECT_EQ(symbols[15]->GetReference(), wxS("G1"));
    EXPECT_EQ(CountConnectionPoints(symbols[15]), 2);
    EXPECT_EQ(symbols[15]->FindFieldValue(wxS("$$SPICE"), true), wxS("V$(refnum) %(1) %(2) $(Value)"));
}

// A sub-design that has gone missing is said once, at the load; the design
// still saves and autosaves (the missing file is no failed write) and loads
// again with the same single report.
TEST_F(SymbolDesign, AMissingSubDesignIsReportedOnceAndTheDesignStillSaves)
{
    const wxString filterPath = folder.File(wxS("filter.dsn"));
    const wxString path = folder.File(wxS("main.dsn"));
    {
        TestDesign filter;
        BuildFilterDesign(filter);
        ASSERT_TRUE(filter.SaveDesignFile(filterPath));
        TestDesign design;
        BuildAmplifierWithSymbols(design, filterPath);
        ASSERT_TRUE(design.SaveDesignFile(path));
    }
    ASSERT_TRUE(wxRemoveFile(filterPath));
    const wxString notFound = wxS("File not found: ") + filterPath;
    const auto expectOneNotFound = [&](const CFileReport& report) {
        ASSERT_EQ(report.Count(), 1u);
        EXPECT_EQ(report.Entries()[0].id, 0u);
        EXPECT_EQ(report.Entries()[0].text, notFound);
        EXPECT_EQ(report.Entries()[0].flags, MB_OK);
    };

    pelmar::MessageCapture shown;  // nothing reaches the screen on the way
    TestDesign design;
    ASSERT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
    expectOneNotFound(design.GetFileReport());
    EXPECT_FALSE(design.IsModified());

    // Saved elsewhere and in place: no message, the saved state recorded.
    CTavrinDoc* sheet = design.GetSheet(0);
    sheet->Add(std::make_unique<CTestMark>(sheet, wxS("added")));
    ASSERT_TRUE(design.IsModified());
    EXPECT_TRUE(design.SaveDesignFile(folder.File(wxS("copy.dsn"))));
    EXPECT_TRUE(design.GetFileReport().IsEmpty());
    EXPECT_FALSE(design.IsModified());
    EXPECT_TRUE(design.SaveDesignFile(path));
    EXPECT_TRUE(design.GetFileReport().IsEmpty());

    // Autosave writes its copy, which is what the save wrote.
    sheet->Add(std::make_unique<CTestMark>(sheet, wxS("later")));
    EXPECT_TRUE(design.AutoSave());
    EXPECT_TRUE(design.GetFileReport().IsEmpty());
    const std::string backup = ReadBytes(path + wxS(".backup"));
    EXPECT_NE(backup.find("later"), std::string::npos);
    EXPECT_NE(backup.find("file='filter.dsn'"), std::string::npos);  // the symbol keeps its file

    // Loaded again: the same single report, the symbol still there.
    TestDesign again;
    ASSERT_EQ(again.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
    expectOneNotFound(again.GetFileReport());
    int hierarchical = 0;
    for (CDrawingObject* object : again.GetSheet(0)->GetObjects())
        if (auto* symbol = dynamic_cast<CDrawHierarchicalSymbol*>(object)) {
            ++hierarchical;
            EXPECT_TRUE(symbol->IsUndefined());
            EXPECT_EQ(symbol->GetFileName(), filterPath);
        }
    EXPECT_EQ(hierarchical, 1);
    EXPECT_TRUE(shown.Messages().empty());
}

}  // namespace

