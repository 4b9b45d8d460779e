#include "objects/DamagedDesignForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/StreamMemory.h"
#include "model/XMLWriter.h"
#include "objects/DesignFileLayout.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/WiringTestSupport.h"
#include "platform/FileReport.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"

namespace {

// Each sheet's objects as the file holds them (their XML), and its name.
struct SheetsRead {
    std::vector<std::vector<std::string>> objects;
    std::vector<wxString> names;
};

SheetsRead SheetsOf(const CTavrinMultiDoc& design)
{
    SheetsRead read;
    for (CTavrinDoc* sheet : design.GetSheets()) {
        std::vector<std::string> objects;
        for (CDrawingObject* object : sheet->GetObjects())
            objects.push_back(wiring_test::XmlOf(*object));
        read.objects.push_back(std::move(objects));
        read.names.push_back(sheet->GetSheetName());
    }
    return read;
}

// The design read from the first `length` bytes of the file (or from a form
// damaged there) holds what the layout says, and says whether it was damaged.
void ExpectKept(CTavrinMultiDoc& design, CTavrinMultiDoc::ReadResult result, const SheetsRead& whole,
                const DesignFileLayout& layout, std::size_t length, bool damaged)
{
    if (!damaged) {
        EXPECT_EQ(result, CTavrinMultiDoc::READ_OK);
        EXPECT_TRUE(design.GetFileReport().IsEmpty());
        EXPECT_EQ(SheetsOf(design).objects, whole.objects);
        return;
    }
    EXPECT_FALSE(design.GetFileReport().IsEmpty()) << "the damage is reported";
    const std::vector<std::vector<std::size_t>> kept = layout.KeptWithin(length);
    if (kept.empty() || (layout.OneSheetFile() && kept[0].empty())) {
        // Not a sheet begun, or a file of one sheet without an object: nothing to keep.
        EXPECT_EQ(result, CTavrinMultiDoc::READ_FAILED);
        ASSERT_EQ(design.GetSheetCount(), 1);
        EXPECT_EQ(design.GetSheet(0)->GetObjectCount(), 0u);
        return;
    }
    EXPECT_EQ(result, CTavrinMultiDoc::READ_WITH_ERRORS);
    EXPECT_FALSE(design.IsSavedToFile()) << "Save asks for a file";
    const SheetsRead read = SheetsOf(design);
    ASSERT_EQ(read.objects.size(), kept.size()) << "the sheets begun before the damage";
    for (std::size_t s = 0; s < kept.size(); ++s) {
        std::vector<std::string> expected;
        for (std::size_t i : kept[s])
            expected.push_back(whole.objects[s][i]);
        EXPECT_EQ(read.objects[s], expected) << "sheet " << s;
        if (!layout.Sheets()[s].name.name.empty() && layout.Sheets()[s].name.end <= length) {
            EXPECT_EQ(read.names[s], whole.names[s]) << "sheet " << s;
        }
    }
}

// The design written as a save writes it, read into again.
void WriteAndRead(CTavrinMultiDoc& design, CTavrinMultiDoc& again)
{
    CStreamMemory stream;
    design.ClearUsedFlags();
    {
        CXMLWriter writer(&stream);
        design.WriteDesign(writer);
    }
    stream.SetPosition(0);
    CFileReport report;
    {
        const CFileReportScope scope(report);
        ASSERT_TRUE(again.ReadDesign(stream));
    }
    EXPECT_TRUE(report.IsEmpty()) << report.AllText();
}

std::vector<std::vector<int>> KindsOf(const CTavrinMultiDoc& design)
{
    std::vector<std::vector<int>> kinds;
    for (CTavrinDoc* sheet : design.GetSheets()) {
        kinds.emplace_back();
        for (CDrawingObject* object : sheet->GetObjects())
            kinds.back().push_back(object->GetKind());
    }
    return kinds;
}

// What a damaged file left saves and reads back: every object, with what it
// uses. A save writes only the table entries in use, so their ids may be
// renumbered once; from then on the design reads back as it was written.
void ExpectWrittenAsKept(CTavrinMultiDoc& design)
{
    CTavrinMultiDoc again;
    ASSERT_NO_FATAL_FAILURE(WriteAndRead(design, again));
    EXPECT_EQ(KindsOf(again), KindsOf(design));
    CTavrinMultiDoc third;
    ASSERT_NO_FATAL_FAILURE(WriteAndRead(again, third));
    EXPECT_EQ(SheetsOf(third).objects, SheetsOf(again).objects);
}

}  // namespace

bool IsFactoryObject(const std::string& name)
{
    const CObjectFactory& factory = CObjectFactory::Get();
    const wxString element = wxString::FromUTF8(name);
    return factory.HasElement(element) || (name == "HIERACHICAL_SYMBOL" && factory.HasElement("HIERARCHICAL_SYMBOL"));
}

void CheckDamagedForms(const wxString& folder, const wxString& name, const std::string& text, std::size_t byteStep,
                       bool (*isObject)(const std::string& name), const std::function<void(CTavrinMultiDoc&)>& use)
{
    pelmar::MessageCapture quiet;
    const wxString path = folder + wxS("/") + name;
    const DesignFileLayout layout(text, isObject);

    WriteBytes(path, text);
    CTavrinMultiDoc original;
    ASSERT_EQ(original.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
    const SheetsRead whole = SheetsOf(original);
    // Every object element reads as one object, so the layout's objects are the design's.
    ASSERT_EQ(whole.objects.size(), layout.Sheets().size());
    for (std::size_t s = 0; s < whole.objects.size(); ++s)
        ASSERT_EQ(whole.objects[s].size(), layout.Sheets()[s].objects.size()) << "sheet " << s;
    ASSERT_GT(layout.End(), 0u);

    auto readForm = [&](const std::string& form, std::size_t length, bool damaged) {
        WriteBytes(path, form);
        CTavrinMultiDoc design;
        const CTavrinMultiDoc::ReadResult result = design.LoadDesignFile(path);
        ExpectKept(design, result, whole, layout, length, damaged);
        ExpectWrittenAsKept(design);
        if (use)
            use(design);
    };

    std::vector<std::size_t> cuts;
    for (std::size_t at = 0; at < text.size(); at += byteStep)
        cuts.push_back(at);
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        cuts.push_back(at + 1);
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(testing::Message() << "cut after byte " << cut << " (line "
                                        << std::count(text.begin(), text.begin() + static_cast<long>(cut), '\n') + 1
                                        << ")");
        readForm(text.substr(0, cut), cut, cut < layout.End());
        if (testing::Test::HasFatalFailure())
            return;
    }

    for (const DesignFileLayout::Closing& closing : layout.ClosingTags()) {
        std::string form = text;
        char& last = form[closing.at + 2 + closing.name.size() - 1];
        last = last == 'X' ? 'Y' : 'X';
        SCOPED_TRACE(testing::Message() << "</" << closing.name << "> misspelt at byte " << closing.at);
        readForm(form, closing.at, !closing.hasChildren);
        if (testing::Test::HasFatalFailure())
            return;
    }
}
