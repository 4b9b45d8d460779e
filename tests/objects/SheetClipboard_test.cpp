// The selection as the clipboard carries it: written from one design and
// pasted into another it comes out as the same objects (compared by their
// saved XML), pasting is one step of the history, and damaged bytes change
// nothing of the sheet they were pasted into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/StreamClipboard.h"
#include "model/XMLWriter.h"
#include "objects/DrawingObject.h"
#include "objects/SheetClipboard.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"

namespace {

// The sheet as its design file holds it (header and every object).
std::string SavedXml(CTavrinDoc& sheet)
{
    CStreamMemory stream;
    {
        CXMLWriter writer(&stream);
        sheet.WriteXmlAll(writer, true, false);
    }
    return std::string(stream.View());
}

// The selected objects as a copy writes them.
std::string SelectionXml(CTavrinDoc& sheet)
{
    CStreamClipboard stream;
    EXPECT_TRUE(WriteSelectionXml(sheet, stream));
    return std::string(stream.View());
}

// The objects' part of a selection's XML: the header before them describes
// the sheet it was written from (its name and title block).
std::string ObjectsPart(const std::string& xml)
{
    const std::size_t options = xml.find("</OPTIONS>");
    EXPECT_NE(options, std::string::npos);
    return options == std::string::npos ? xml : xml.substr(options);
}

int ToolKind(const CTavrinDoc& sheet) { return sheet.GetTool() ? sheet.GetTool()->GetKind() : -1; }

class SheetClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestObjects();
        const wxString example = wxString::FromUTF8(PELMAR_SOURCE_DIR) + wxS("/examples/amplifier.dsn");
        ASSERT_EQ(source.LoadDesignFile(example), CTavrinMultiDoc::READ_OK);
        ASSERT_GT(source.GetSheet(0)->GetObjectCount(), 10u);
    }

    // Pastes the bytes into the sheet and drops the carried objects where they came.
    static bool PasteAndDrop(CTavrinDoc& sheet, const std::string& bytes, wxString* error = nullptr)
    {
        CStreamClipboard stream;
        stream.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        stream.SetPosition(0);
        if (!PasteSelectionXml(sheet, stream, error))
            return false;
        EXPECT_EQ(ToolKind(sheet), KIND_BLOCK_TOOL) << "the pasted objects follow the pointer";
        sheet.GetTool()->OnLButtonDown({0, 0}, {0, 0});
        EXPECT_EQ(ToolKind(sheet), KIND_EDIT_TOOL);
        return true;
    }

    pelmar::MessageCapture messages;
    TestDesign source;
    TestDesign target;
};

TEST_F(SheetClipboardTest, ACopyPastedIntoAnotherDesignIsTheSameSelection)
{
    CTavrinDoc& from = *source.GetSheet(0);
    from.SelectAll();
    const std::string copied = SelectionXml(from);

    CTavrinDoc& into = *target.GetSheet(0);
    ASSERT_EQ(into.GetObjectCount(), 0u);
    ASSERT_TRUE(PasteAndDrop(into, copied));
    EXPECT_EQ(into.GetObjectCount(), from.GetObjectCount());
    EXPECT_TRUE(messages.Messages().empty());

    // Copied again from the second design, the objects' bytes are the same.
    into.SelectAll();
    EXPECT_EQ(ObjectsPart(SelectionXml(into)), ObjectsPart(copied));
}

TEST_F(SheetClipboardTest, PastingIntoTheSameSheetIsOneStepOfTheHistory)
{
    CTavrinDoc& sheet = *source.GetSheet(0);
    const std::string before = SavedXml(sheet);
    const std::size_t count = sheet.GetObjectCount();
    std::vector<CDrawingObject*> some;
    for (CDrawingObject* object : sheet.GetObjects())
        if (some.size() < 3)
            some.push_back(object);
    for (CDrawingObject* object : some)
        sheet.Select(object);
    const std::string copied = SelectionXml(sheet);

    ASSERT_TRUE(PasteAndDrop(sheet, copied));
    EXPECT_EQ(sheet.GetObjectCount(), count + some.size());
    EXPECT_NE(SavedXml(sheet), before);
    sheet.Undo(false);
    EXPECT_EQ(sheet.GetObjectCount(), count);
    EXPECT_EQ(SavedXml(sheet), before);
}

TEST_F(SheetClipboardTest, DamagedBytesChangeNothing)
{
    CTavrinDoc& from = *source.GetSheet(0);
    from.SelectAll();
    const std::string good = SelectionXml(from);
    const std::string header = "<?xml version='1.0' encoding='UTF-8'?>\n";
    struct Case {
        const char* what;
        std::string bytes;
        bool reason;  // whether the reader has something to say
    };
    const std::vector<Case> cases = {
        {"cut in half", good.substr(0, good.size() / 2), true},
        {"cut just before the end", good.substr(0, good.size() - 10), true},
        {"nothing", std::string(), true},
        {"not XML", std::string("\x01\x02 binary \xff\xfe"), true},
        {"another root", header + "<Other><WIRE/></Other>", true},
        {"a sheet without objects", header + "<Tavro></Tavro>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDesign fresh;
        CTavrinDoc& into = *fresh.GetSheet(0);
        PasteAndDrop(into, good);
        into.UnselectAll();
        // Unlike the bytes' options, so that reading them would show.
        into.GetOptions().SetUnits(into.GetOptions().GetUnits() + 1);
        const std::string before = SavedXml(into);
        const std::size_t levels = into.GetUndoLevelCount();
        wxString error;
        EXPECT_FALSE(PasteAndDrop(into, c.bytes, &error));
        EXPECT_EQ(SavedXml(into), before);
        EXPECT_FALSE(into.HasSelection());
        EXPECT_EQ(ToolKind(into), KIND_EDIT_TOOL);
        EXPECT_EQ(!error.empty(), c.reason) << error;
        EXPECT_EQ(into.GetUndoLevelCount(), levels);
    }
}

}  // namespace
