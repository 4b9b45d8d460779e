// Damaged design files, cut short anywhere or with a closing tag misspelt:
// every example design's wiring (as this library reads it) and a file of one
// sheet keep the objects read whole before the damage, say that the file was
// damaged, and what they kept saves and reads back the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/DamagedDesignForms.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"

namespace {

class DamagedDesignFileTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestObjects(); }

    // The example as this library reads it (its wiring and drawings; the
    // placed symbols are passed over), saved: the file to damage.
    std::string WiringOf(const char* example)
    {
        CTavrinMultiDoc design;
        pelmar::MessageCapture quiet;
        EXPECT_EQ(design.LoadDesignFile(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/") + wxString(example)),
                  CTavrinMultiDoc::READ_OK);
        EXPECT_TRUE(design.SaveDesignFile(folder.File(wxS("whole.dsn"))));
        return ReadBytes(folder.File(wxS("whole.dsn")));
    }

    TempFolder folder;
};

}  // namespace

TEST_F(DamagedDesignFileTest, EachExampleCutOrMisspeltKeepsWhatWasReadWhole)
{
    for (const char* example : {"amplifier.dsn", "filter.dsn", "opamp.dsn"}) {
        SCOPED_TRACE(example);
        const std::string text = WiringOf(example);
        ASSERT_FALSE(text.empty());
        CheckDamagedForms(folder.Path(), wxS("damaged.dsn"), text, 23, IsFactoryObject);
    }
}

TEST_F(DamagedDesignFileTest, AFileOfOneSheetCutOrMisspeltKeepsWhatWasReadWhole)
{
    // The export of a whole sheet: its root is the sheet element.
    CTavrinMultiDoc design;
    {
        pelmar::MessageCapture quiet;
        ASSERT_EQ(design.LoadDesignFile(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/amplifier.dsn")),
                  CTavrinMultiDoc::READ_OK);
    }
    ASSERT_TRUE(design.GetSheet(0)->ExportSelectionTo(folder.File(wxS("sheet.dsn")), false));
    const std::string text = ReadBytes(folder.File(wxS("sheet.dsn")));
    ASSERT_EQ(text.find("<TavroSheets>"), std::string::npos);
    CheckDamagedForms(folder.Path(), wxS("damaged.dsn"), text, 11, IsFactoryObject);
}
