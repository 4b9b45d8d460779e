// Copies of every kind of object in the wiring of the amplifier example (its
// placed symbols are passed over by a design read without the symbol
// library): a copy is its own object with the source's form, and copying
// leaves the source alone; a clone joins the sheet as one undoable step.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "design_support.h"
#include "model/StreamMemory.h"
#include "model/XMLWriter.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/WiringTestSupport.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/ResourceMessage.h"

namespace {

using wiring_test::XmlOf;

class ObjectCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestObjects();
        const wxString example = wxString::FromUTF8(PELMAR_SOURCE_DIR) + wxS("/examples/amplifier.dsn");
        pelmar::MessageCapture capture;
        ASSERT_EQ(design.LoadDesignFile(example), CTavrinMultiDoc::READ_OK);
        ASSERT_GT(design.GetSheetCount(), 0);
    }

    TestDesign design;
};

TEST_F(ObjectCopyTest, EveryObjectCopiesToAnEqualObjectOfItsOwn)
{
    std::set<int> kinds;
    for (CTavrinDoc* sheet : design.GetSheets()) {
        for (CDrawingObject* object : sheet->GetObjects()) {
            const std::string before = XmlOf(*object);
            const CDoublePoint a = object->a;
            std::unique_ptr<CDrawingObject> copy = object->Copy();
            ASSERT_NE(copy, nullptr) << before;
            EXPECT_NE(copy.get(), object);
            EXPECT_EQ(copy->GetKind(), object->GetKind()) << before;
            EXPECT_EQ(copy->GetSheet(), sheet) << before;
            EXPECT_TRUE(copy->IsEqual(*object)) << before;
            EXPECT_EQ(XmlOf(*object), before) << "copying changed the source";
            EXPECT_FALSE(sheet->Contains(copy.get())) << "a copy is the caller's";

            // The copy is independent: moving it leaves the source where it was.
            copy->Offset(1000, -1000);
            EXPECT_EQ(object->a, a) << before;
            EXPECT_EQ(XmlOf(*object), before);
            kinds.insert(object->GetKind());
        }
    }
    // The example holds the wiring families, so the walk above is not empty.
    EXPECT_GE(kinds.size(), 5u);
}

TEST_F(ObjectCopyTest, ACloneJoinsTheSheetAndOneUndoTakesItAway)
{
    CTavrinDoc* sheet = design.GetSheet(0);
    ASSERT_FALSE(sheet->GetObjects().empty());
    const std::size_t count = sheet->GetObjectCount();
    std::set<CDrawingObject*> originals(sheet->GetObjects().begin(), sheet->GetObjects().end());
    for (CDrawingObject* object : originals) {
        if (object->GetKind() == KIND_ERROR)
            continue;
        sheet->SetNewUndoLevel();
        CDrawingObject* clone = object->Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(sheet->Contains(clone));
        EXPECT_EQ(sheet->GetObjectCount(), count + 1);
        EXPECT_TRUE(clone->IsEqual(*object));
        sheet->Undo(true);
        EXPECT_EQ(sheet->GetObjectCount(), count);
        EXPECT_FALSE(sheet->Contains(clone));
        EXPECT_TRUE(sheet->Contains(object));
    }
}

}  // namespace
