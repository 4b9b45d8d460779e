// Find, import and insert picture as a person uses them from the menus: the
// find dialog answered inside its modal loop, the file choosers answered
// through the editor's services, the mouse moved and clicked over the sheet
// window. Each works on a copy of an example design.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "app/dialogs/DlgFindBox.h"
#include "app/widgets/FindingsWindow.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/ListOfMetaFiles.h"
#include "model/PictureSamples.h"
#include "model/TavrinRegistry.h"
#include "netlist/FindingsList.h"
#include "objects/DrawBlockImport.h"
#include "objects/DrawError.h"
#include "objects/DrawLabel.h"
#include "objects/DrawMetaFile.h"
#include "objects/FakeEditor.h"
#include "objects/SelectedObjects.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"

namespace {

namespace ps = picture_samples;

// The find dialog answered as a person would: types the text and presses a
// button (wxID_OK "Найти" or wxID_CANCEL).
struct FindAnswer : DialogAnswer<CDlgFindBox> {
    // The callback handed to DialogAnswer receives the live find dialog, types the text into its
    // field, and returns the button id as the dialog's answer.
    FindAnswer(const wxString& text, int button)
        : DialogAnswer<CDlgFindBox>([text, button](CDlgFindBox& find) {
              // dynamic_cast gives null if the control with kTextId is not a text field; the
              // failure is recorded, but the button is still returned, so the dialog still gets an
              // answer and closes.
              auto* field = dynamic_cast<wxTextCtrl*>(find.FindWindow(CDlgFindBox::kTextId));
              EXPECT_TRUE(field);
              if (field)
                  field->SetValue(text);
              return button;
          })
    {
    }
};

// WriteBytes takes a std::string, so the byte vector is copied into one unchanged, byte for byte.
void WriteFile(const wxString& path, const std::vector<BYTE>& bytes)
{
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

class FindAndInsertTest : public EditorSessionTest {
protected:
    // Each test's copy of the example design and its written pictures live here, so the example
    // itself is never changed.
    TempFolder folder;
    // Installed over the editor's own services once the editor has started.
    std::unique_ptr<CFakeEditor> services;
    wxString chosen;  // what the file chooser answers

    // The registry key is closed and reopened before the base SetUp starts the editor, and the
    // example copy must give a current sheet or the test stops here.
    void SetUp() override
    {
        CRegistry::CloseProgramKey();
        CRegistry::OpenProgramKey();
        EditorSessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("filter.dsn")));
        ASSERT_NE(Sheet(), nullptr);
        services = std::make_unique<CFakeEditor>();
        // Every file chooser call is recorded in requests and answered with chosen; an empty
        // chosen is what the tests treat as a cancelled chooser.
        services->chooseFile = [this](const CEditorServices::FileRequest& request) {
            requests.push_back(request);
            return chosen;
        };
    }
    // The findings list is closed first so its markers go before the documents do; clearing the
    // modified flag lets CloseDocuments(true) close without asking to save; Idle runs what closing
    // posted before the fake services and the base session go.
    void TearDown() override
    {
        if (CFindingsWindow* window = Findings().GetWindow())
            window->CloseList();
        for (wxDocument* document : Manager().GetDocumentsVector())
            document->Modify(false);
        Manager().CloseDocuments(true);
        Idle();
        services.reset();
        EditorSessionTest::TearDown();
    }

    // Needs a current document; Current() is used without a null check.
    CTavrinMultiDoc& Design() { return Current()->GetDesign(); }

    // The design point goes through the view's active transform to device pixels, so the event
    // lands where that point is drawn at the present zoom and scroll; it is sent straight to the
    // window's handler, not through the system.
    void Mouse(wxEventType type, const CDoublePoint& at, bool left = false)
    {
        const CPoint d = View()->GetActiveTransform()->DesignToDevice(at);
        wxWindow* window = View()->GetWindow();
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(wxPoint(d.x, d.y));
        // Only presses pass left = true; motion and release send the button as up.
        event.m_leftDown = left;
        window->GetEventHandler()->ProcessEvent(event);
        Idle();
    }
    std::vector<CDrawingObject*> Selection()
    {
        // Drawing order keeps the objects in the order they were added, so the first imported
        // label is index 0.
        return SelectedInDrawingOrder(*Sheet());
    }
    static std::vector<CDrawError*> Markers(const CTavrinDoc& sheet)
    {
        // Markers are picked out by KIND_ERROR and kept in sheet order, which the tests match to
        // finding numbers.
        std::vector<CDrawError*> markers;
        for (CDrawingObject* o : sheet.GetObjects())
            if (o->GetKind() == KIND_ERROR)
                markers.push_back(static_cast<CDrawError*>(o));
        return markers;
    }
    std::vector<std::string> Shown()
    {
        std::vector<std::string> lines;
        // With no findings window this gives an empty list; each line is converted to UTF-8 to
        // compare with plain string literals.
        if (CFindingsWindow* window = Findings().GetWindow())
            for (unsigned i = 0; i < window->GetList()->GetCount(); ++i)
                lines.push_back(std::string(window->GetList()->GetString(i).utf8_str()));
        return lines;
    }

    // Grows by one per chooser call, cancelled ones included; tests read back() for the latest
    // request.
    std::vector<CEditorServices::FileRequest> requests;
};

CDrawLabel* AddLabel(CTavrinDoc& sheet, const CDoublePoint& at, const wxString& text)
{
    // The sheet takes ownership through Add, and the returned pointer is what the sheet now holds.
    auto label = std::make_unique<CDrawLabel>(&sheet);
    label->SetText(text);
    label->SetPinPoint(at);
    label->placing = 0;
    return sheet.Add(std::move(label));
}

}  // namespace

TEST_F(FindAndInsertTest, FindListsEveryHitOfTheDesignAndReplacesACheck)
{
    // A third sheet, never shown, with two more texts that hold "r1".
    CTavrinDoc* hidden = Design().InsertSheet(Design().GetSheetCount(), nullptr);
    // Inserted at index GetSheetCount(), so it becomes the last sheet.
    ASSERT_TRUE(hidden);
    AddLabel(*hidden, CDoublePoint(100, 100), wxS("AR1"));
    AddLabel(*hidden, CDoublePoint(200, 100), wxS("r12"));
    View()->ShowSheet(0);  // inserting made it current
    Idle();
    ASSERT_NE(Sheet(), hidden);
    EXPECT_TRUE(State(ID_FIND).enabled);

    // Cancel finds nothing and opens nothing.
    {
        // The answer lives only in this block, so it cannot answer the next find dialog.
        FindAnswer answer(wxS("r1"), wxID_CANCEL);
        Command(ID_FIND);
    }
    EXPECT_FALSE(Findings().GetWindow());
    EXPECT_TRUE(Markers(*hidden).empty());

    // A check first: its window has the recheck button.
    View()->RunERC(true);
    ASSERT_TRUE(Findings().GetWindow());
    EXPECT_TRUE(Findings().GetWindow()->GetRecheckButton()->IsShown());

    {
        FindAnswer answer(wxS("r1"), wxID_OK);
        Command(ID_FIND);
    }
    // Lines follow sheet order: the part on the shown sheet first, then the hidden sheet's labels
    // in the order they were added; "AR1" and "r12" show that matching is by substring and ignores
    // case.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"RES: R1", "Label: AR1", "Label: r12"}));
    ASSERT_TRUE(Findings().GetWindow());
    EXPECT_FALSE(Findings().GetWindow()->GetRecheckButton()->IsShown());
    // Finding numbers follow the line order: 0 on the shown sheet, 1 and 2 on the hidden one.
    ASSERT_EQ(Markers(*Sheet()).size(), 1u);
    EXPECT_EQ(Markers(*Sheet())[0]->GetFinding(), 0);
    ASSERT_EQ(Markers(*hidden).size(), 2u);
    EXPECT_EQ(Markers(*hidden)[0]->GetFinding(), 1);
    EXPECT_EQ(Markers(*hidden)[1]->GetFinding(), 2);
    // The second marker sits at the pin point of the "r12" label, (200, 100).
    EXPECT_EQ(Markers(*hidden)[1]->a, CDoublePoint(200, 100));
    Idle();
    SaveScreenshot(&Frame(), wxS("find-hits"));

    // Choosing the last line shows the unseen sheet at its marker.
    Findings().GetWindow()->ChooseLine(2);
    Idle();
    EXPECT_EQ(Sheet(), hidden);
    ASSERT_TRUE(hidden->IsSingleSelection());
    EXPECT_EQ(hidden->GetSingleSelection(), Markers(*hidden)[1]);

    // Nothing found: the message, no window, no markers left.
    {
        pelmar::MessageCapture messages;
        FindAnswer answer(wxS("no such text"), wxID_OK);
        Command(ID_FIND);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, wxString::FromUTF8("Строка не найдена"));
        // Only the icon bits are compared, so the message's buttons do not affect the check.
        EXPECT_EQ(messages.Messages()[0].flags & 0xF0, MB_ICONINFORMATION);
    }
    EXPECT_FALSE(Findings().GetWindow());
    // A find with no hits leaves no list open and removes the markers of the previous find.
    EXPECT_FALSE(Findings().GetList().IsOpen());
    EXPECT_TRUE(Markers(*hidden).empty());
}

TEST_F(FindAndInsertTest, ImportedDesignFollowsTheMouseUntilAClickDropsIt)
{
    // A design file of two labels to bring in.
    {
        // The source design is saved and destroyed in this block, so the import reads only the
        // file.
        CTavrinMultiDoc source;
        AddLabel(*source.GetSheet(0), CDoublePoint(20, 20), wxS("IMPORTED_A"));
        AddLabel(*source.GetSheet(0), CDoublePoint(60, 20), wxS("IMPORTED_B"));
        ASSERT_TRUE(source.SaveDesignFile(folder.File(wxS("part.dsn"))));
    }
    CTavrinDoc* sheet = Sheet();
    const std::size_t before = sheet->GetObjectCount();
    EXPECT_TRUE(State(ID_IMPORT).enabled);

    chosen.clear();  // cancelled: nothing comes in
    Command(ID_IMPORT);
    EXPECT_EQ(sheet->GetObjectCount(), before);
    // A cancelled chooser leaves the edit tool in place, with no import tool started.
    EXPECT_EQ(sheet->GetTool()->GetKind(), KIND_EDIT_TOOL);

    chosen = folder.File(wxS("part.dsn"));
    Command(ID_IMPORT);
    // Two requests: the cancelled one and this one, both asking for design files.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests.back().wildcard.Contains(wxS("*.dsn")));
    ASSERT_EQ(sheet->GetObjectCount(), before + 2);
    // The imported objects are added at once and carried by the import tool, selected.
    ASSERT_TRUE(dynamic_cast<CDrawBlockImport*>(sheet->GetTool()));
    std::vector<CDrawingObject*> carried = Selection();
    ASSERT_EQ(carried.size(), 2u);
    const CDoublePoint start = carried[0]->a;

    // The carried labels keep their distance and move with the mouse.
    Mouse(wxEVT_MOTION, CDoublePoint(300, 300));
    Mouse(wxEVT_MOTION, CDoublePoint(400, 350));
    const CDoublePoint moved = carried[0]->a;
    EXPECT_NE(moved, start);
    // The labels were 40 apart in x (60 − 20) in the source and stay so while carried.
    EXPECT_EQ(carried[1]->a - carried[0]->a, CDoublePoint(40, 0));
    Mouse(wxEVT_LEFT_DOWN, CDoublePoint(400, 350), true);
    // Press then release drops the block; the tool returns to editing and the selection clears.
    Mouse(wxEVT_LEFT_UP, CDoublePoint(400, 350));
    EXPECT_EQ(sheet->GetTool()->GetKind(), KIND_EDIT_TOOL);
    EXPECT_TRUE(Selection().empty());
    // A later motion must leave the label where the click dropped it.
    Mouse(wxEVT_MOTION, CDoublePoint(100, 100));
    EXPECT_EQ(carried[0]->a, moved) << "dropped where the click was";
    EXPECT_EQ(sheet->GetObjectCount(), before + 2);

    // Undo takes the import away again.
    Command(ID_UNDO);
    // A single undo removes both labels, so the whole import is one undo step.
    EXPECT_EQ(sheet->GetObjectCount(), before);
}

TEST_F(FindAndInsertTest, InsertPictureOfEachTypeAndRefusesBadFiles)
{
    EXPECT_TRUE(State(ID_INSERT_PICTURE).enabled);
    // 1000 × 250 is expected as a 500 × 125 box, half each side with the 4:1 shape kept, while the
    // smaller pictures below keep their own sizes, 64 × 48 and 30 × 20.
    WriteFile(folder.File(wxS("wide.png")), ps::MakePng(1000, 250, [](int, int) { return 0x3366CCu; }));
    WriteFile(folder.File(wxS("photo.jpg")), ps::MakeJpeg(64, 48));
    WriteFile(folder.File(wxS("small.bmp")), ps::MakeBmp(24, 30, 20, {}, [](int x, int y) { return 0x102030u * (x + y); }));
    WriteFile(folder.File(wxS("drawing.emf")), ps::MakeEmf());
    std::vector<BYTE> png = ps::MakePng(80, 60);
    // Only the first half of a valid PNG, so reading must fail partway.
    WriteFile(folder.File(wxS("cut.png")), std::vector<BYTE>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
    std::vector<BYTE> jpeg = ps::MakeJpeg(64, 48);
    WriteFile(folder.File(wxS("cut.jpg")), std::vector<BYTE>(jpeg.begin(), jpeg.begin() + 40));
    // Three hundred identical bytes, which do not form a metafile.
    WriteFile(folder.File(wxS("garbage.emf")), std::vector<BYTE>(300, 0x5A));
    // A PNG header that claims 60000 x 60000 pixels over a few bytes.
    std::vector<BYTE> huge = ps::MakePng(8, 8);
    const BYTE side[4] = {0, 0, 0xEA, 0x60};
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    const uLong crc = crc32(0, huge.data() + 12, 17);  // the header chunk stays valid
    for (int i = 0; i < 4; ++i)
        huge[static_cast<std::size_t>(29 + i)] = static_cast<BYTE>(crc >> (24 - 8 * i));
    WriteFile(folder.File(wxS("huge.png")), huge);
    // Readable PNG bytes under a .gif name are refused by the name, with a different message from
    // the damaged files.
    WriteFile(folder.File(wxS("picture.gif")), png);

    CTavrinDoc* sheet = Sheet();
    struct Case {
        const char* file;
        // w and h of 0 mark a refused file, which then has a message.
        double w, h;          // the box; 0: refused
        const char* message;  // what the refusal says
    } cases[] = {
        {"wide.png", 500, 125, nullptr},
        {"photo.jpg", 64, 48, nullptr},
        {"small.bmp", 30, 20, nullptr},
        {"drawing.emf", 100, 100, nullptr},
        {"cut.png", 0, 0, "В файле нет рисунка, который можно прочитать: файл поврежден или слишком велик"},
        {"cut.jpg", 0, 0, "В файле нет рисунка, который можно прочитать: файл поврежден или слишком велик"},
        {"garbage.emf", 0, 0, "В файле нет рисунка, который можно прочитать: файл поврежден или слишком велик"},
        {"huge.png", 0, 0, "В файле нет рисунка, который можно прочитать: файл поврежден или слишком велик"},
        {"picture.gif", 0, 0, "Unknown image file type"},
        {"missing.png", 0, 0, "Cannot open file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::size_t before = sheet->GetObjectCount();
        // The picture table is counted to show that an accepted file adds one entry and a refused
        // one adds none.
        const int pictures = sheet->GetOptions().GetPictureTable().GetCount();
        pelmar::MessageCapture messages;
        chosen = folder.File(wxString::FromUTF8(c.file));
        Command(ID_INSERT_PICTURE);
        // Every insert offers the same filter list, refused files included.
        EXPECT_EQ(requests.back().wildcard,
                  wxS("Image files|*.png;*.emf;*.bmp;*.jpeg;*.jpe;*.jpg|Portable network graphic (*.png)|*.png|"
                      "JPEG (*.jpeg)|*.jpeg;*.jpg;*.jpe|Windows bitmaps(*.bmp,*.dib)|*.bmp;*.dib|"
                      "Enhanced metafile (*.emf)|*.emf|All files (*.*)|*.*"));
        if (!c.message) {
            EXPECT_TRUE(messages.Messages().empty());
            ASSERT_EQ(sheet->GetObjectCount(), before + 1);
            // Like an import, the new picture is carried by the import tool until a click drops
            // it.
            ASSERT_TRUE(dynamic_cast<CDrawBlockImport*>(sheet->GetTool()));
            const std::vector<CDrawingObject*> carried = Selection();
            ASSERT_EQ(carried.size(), 1u);
            auto* picture = dynamic_cast<CDrawMetaFile*>(carried[0]);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->b - picture->a, CDoublePoint(c.w, c.h));
            // It follows the mouse and stays where the click drops it.
            Mouse(wxEVT_MOTION, CDoublePoint(600, 400));
            Mouse(wxEVT_MOTION, CDoublePoint(700, 500));
            const CDoublePoint moved = picture->a;
            SaveScreenshot(&Frame(), wxS("insert-") + wxString::FromUTF8(c.file));
            Mouse(wxEVT_LEFT_DOWN, CDoublePoint(700, 500), true);
            Mouse(wxEVT_LEFT_UP, CDoublePoint(700, 500));
            EXPECT_EQ(sheet->GetTool()->GetKind(), KIND_EDIT_TOOL);
            EXPECT_EQ(picture->a, moved);
            EXPECT_EQ(sheet->GetOptions().GetPictureTable().GetCount(), pictures + 1);
            continue;
        }
        // A refusal shows exactly one message, adds no object and no table entry, and leaves the
        // edit tool; missing.png is never written, so it takes the "Cannot open file" path.
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, wxString::FromUTF8(c.message));
        EXPECT_EQ(sheet->GetObjectCount(), before);
        EXPECT_EQ(sheet->GetOptions().GetPictureTable().GetCount(), pictures);
        EXPECT_EQ(sheet->GetTool()->GetKind(), KIND_EDIT_TOOL);
    }
    // The page size answers on a design sheet.
    EXPECT_TRUE(State(ID_PAGE_SIZE).enabled);
}
