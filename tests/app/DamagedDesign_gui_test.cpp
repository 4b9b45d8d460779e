// A damaged design opened through Файл > Открыть as a user opens it. Cut
// short, it opens with the reader's message and the notice that it was read
// with errors, its sheet shows every object read whole before the cut, and
// Ctrl+S asks for another file rather than writing over it. With a closing
// tag misspelt where the element is read child by child, it opens whole and
// without a word. A picture shorter than its declared size damages only
// itself: one line in the load report, and every sheet and object read.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "FileDialogAnswers.h"
#include "app/windows/DesignDocument.h"
#include "model/ListOfMetaFiles.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/WiringTestSupport.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"

namespace {

class DamagedDesignTest : public ScratchSessionTest {
protected:
    void SetUp() override
    {
        ScratchSessionTest::SetUp();
        example = ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/filter.dsn"));
        ASSERT_FALSE(example.empty());
        // The whole file's objects, sheet by sheet.
        WriteBytes(folder.File(wxS("whole.dsn")), example);
        CTavrinMultiDoc whole;
        ASSERT_EQ(whole.LoadDesignFile(folder.File(wxS("whole.dsn"))), CTavrinMultiDoc::READ_OK);
        for (CTavrinDoc* sheet : whole.GetSheets())
            wholeObjects.push_back(ObjectsOf(*sheet));
    }

    static std::vector<std::string> ObjectsOf(const CTavrinDoc& sheet)
    {
        std::vector<std::string> objects;
        for (CDrawingObject* object : sheet.GetObjects())
            objects.push_back(wiring_test::XmlOf(*object));
        return objects;
    }

    // Файл > Открыть, the file chosen in the dialog; the design opened.
    CDesignDocument* OpenThroughMenu(const wxString& path)
    {
        FileDialogAnswers dialogs({path});
        Command(ID_FILE_OPEN);
        Idle();
        SettleEvents();
        EXPECT_EQ(dialogs.offered.size(), 1u);
        CDesignDocument* opened = Current();
        return opened && wxFileName(opened->GetFilename()).SameAs(wxFileName(path)) ? opened : nullptr;
    }

    std::string example;
    std::vector<std::vector<std::string>> wholeObjects;
};

}  // namespace

TEST_F(DamagedDesignTest, ACutDesignOpensWithTheObjectsReadWholeAndAMessage)
{
    // Cut after line 266: two symbols, five wires and two labels are whole.
    std::size_t cut = 0;
    for (int line = 0; line < 266; ++line)
        cut = example.find('\n', cut) + 1;
    const std::string text = example.substr(0, cut);
    const wxString path = folder.File(wxS("cut.dsn"));
    WriteBytes(path, text);

    pelmar::MessageCapture capture;
    CDesignDocument* opened = OpenThroughMenu(path);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(capture.Messages().size(), 2u);  // the reader's words, then the notice
    EXPECT_NE(capture.Messages()[0].text.Find(wxS("XML")), wxNOT_FOUND) << capture.Messages()[0].text;
    EXPECT_EQ(capture.Messages()[1].text, wxString::Format(ResourceText(1901), path));

    ASSERT_EQ(opened->GetDesign().GetSheetCount(), 1);
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(Sheet(), opened->GetDesign().GetSheet(0)) << "the sheet in view";
    const std::vector<std::string> expected(wholeObjects[0].begin(), wholeObjects[0].begin() + 9);
    EXPECT_EQ(ObjectsOf(*Sheet()), expected);
    EXPECT_EQ(CountOfKind(*Sheet(), KIND_SYMBOL), 2);
    EXPECT_EQ(CountOfKind(*Sheet(), KIND_WIRE), 5);
    EXPECT_EQ(CountOfKind(*Sheet(), KIND_LABEL), 2);

    // Ctrl+S asks where to save; cancelled, the damaged file stays as it was.
    FileDialogAnswers saveAs;
    wxUIActionSimulator sim;
    sim.Char('s', wxMOD_CONTROL);
    SettleEvents();
    Idle();
    EXPECT_EQ(saveAs.offered.size(), 1u) << "Save As";
    EXPECT_EQ(ReadBytes(path), text);
}

TEST_F(DamagedDesignTest, AMisspeltClosingTagOfTheTitleBlockOpensTheDesignWhole)
{
    std::string text = example;
    int misspelt = 0;
    for (std::size_t at = text.find("</DETAILS>"); at != std::string::npos; at = text.find("</DETAILS>", at)) {
        text.replace(at, 10, "</DETAILX>");
        ++misspelt;
    }
    ASSERT_GT(misspelt, 0);
    const wxString path = folder.File(wxS("misspelt.dsn"));
    WriteBytes(path, text);

    pelmar::MessageCapture capture;
    CDesignDocument* opened = OpenThroughMenu(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(capture.Messages().empty()) << capture.Messages()[0].text;
    std::vector<std::vector<std::string>> objects;
    for (CTavrinDoc* sheet : opened->GetDesign().GetSheets())
        objects.push_back(ObjectsOf(*sheet));
    EXPECT_EQ(objects, wholeObjects);
    EXPECT_EQ(Sheet()->GetDetails().GetTitle(), wxString::FromUTF8("RC-фильтр"));
    EXPECT_TRUE(opened->GetDocumentSaved()) << "Ctrl+S saves it where it is";
}

TEST_F(DamagedDesignTest, APictureShorterThanItsSizeDamagesOnlyItself)
{
    // A picture entry declaring 100,000 bytes whose text holds three, before the
    // first sheet's symbol definitions (the picture table is read before the objects).
    std::string text = example;
    const std::size_t at = text.find("<SYMBOLDEF");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "<IMAGE id='7' type='PNG'>\n<UUENCODE size='100000'>#86)C\n</UUENCODE>\n</IMAGE>\n\t\t");
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
    const wxString path = folder.File(wxS("picture.dsn"));
    WriteBytes(path, text);

    pelmar::MessageCapture capture;
    CDesignDocument* opened = OpenThroughMenu(path);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(capture.Messages().size(), 1u) << "the picture's line alone, no notice of a design read with errors";
    EXPECT_EQ(capture.Messages()[0].text,
              wxString::Format(ResourceText(4711), wxString::Format(wxS("%d"), line), wxS("100000"), wxS("3")));

    std::vector<std::vector<std::string>> objects;
    for (CTavrinDoc* sheet : opened->GetDesign().GetSheets())
        objects.push_back(ObjectsOf(*sheet));
    EXPECT_EQ(objects, wholeObjects) << "every sheet and object read";

    // The entry keeps the three bytes it holds.
    std::vector<std::vector<BYTE>> pictures;
    ListOfMetaFiles& table = opened->GetDesign().GetSheet(0)->GetOptions().GetPictureTable();
    for (CDocResource* entry = &table; entry; entry = entry->GetNext()) {
        const auto* picture = static_cast<ListOfMetaFiles*>(entry)->GetPicture();
        if (picture)
            pictures.push_back(picture->GetData());
    }
    EXPECT_EQ(pictures, (std::vector<std::vector<BYTE>>{{'a', 'b', 'c'}}));
}
