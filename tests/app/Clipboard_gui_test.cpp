// The clipboard commands of the sheet view, sent as the menus and keys send
// them: a copy offers the program's own format, a metafile and a PNG bitmap;
// a paste into another design gives the same objects; cut, duplicate and the
// U key; pictures from other programs; what an empty or damaged clipboard
// answers; and copying the selection to a design file.
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EditorWindows.h"
#include "app/widgets/MessageBoxes.h"
#include "app/windows/TavrinView.h"
#include "model/StreamClipboard.h"
#include "objects/DrawingObject.h"
#include "objects/EditorServices.h"
#include "objects/SheetClipboard.h"
#include "objects/SheetPicture.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"

namespace {

// Answers the next message box with the button given, after checking its text.
class MessageAnswer : public wxModalDialogHook {
public:
    MessageAnswer(std::function<void(const wxString&)> check, int answer)
        : m_check(std::move(check)), m_answer(answer)
    {
        m_previous = pelmar::SetMessageHandler({});
        InstallMessageBoxes();
        Register();
    }
    ~MessageAnswer() override
    {
        Unregister();
        pelmar::SetMessageHandler(m_previous);
        EXPECT_EQ(m_answered, 1) << "one message box expected";
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box)
            return wxID_NONE;
        ++m_answered;
        m_check(box->GetMessage());
        return m_answer;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(const wxString&)> m_check;
    int m_answer;
    int m_answered = 0;
    pelmar::MessageHandler m_previous;
};

// Answers the file chooser with a path.
class ChosenFile : public CEditorServices {
public:
    explicit ChosenFile(wxString path) : m_path(std::move(path)) { m_previous = Install(this); }
    ~ChosenFile() override { Install(m_previous); }
    wxString ChooseFile(const FileRequest& request) override
    {
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.extension, wxS("dsn"));
        return m_path;
    }

private:
    wxString m_path;
    CEditorServices* m_previous = nullptr;
};

class ClipboardTest : public EditorWindowsTest {
protected:
    // The bitmap on the clipboard travels as PNG, as in the program.
    void SetUp() override { [[maybe_unused]] static const bool handlers = (wxInitAllImageHandlers(), true); }
    static void Send(CTavrinView* view, int id)
    {
        // Through the frame, as a menu item: the view first, then its document.
        wxCommandEvent event(wxEVT_MENU, id);
        view->GetFrame()->GetEventHandler()->ProcessEvent(event);
        SettleEvents();
    }
    static bool Enabled(CTavrinView* view, int id)
    {
        wxUpdateUIEvent event(id);
        view->GetFrame()->GetEventHandler()->ProcessEvent(event);
        return event.GetSetEnabled() && event.GetEnabled();
    }
    static void PressKey(CTavrinView* view, int key)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetEventObject(view->GetWindow());
        view->GetWindow()->GetEventHandler()->ProcessEvent(event);
        SettleEvents();
    }
    static int ToolKind(CTavrinView* view)
    {
        const CDrawingObject* tool = view->GetCurrentSheet()->GetTool();
        return tool ? tool->GetKind() : -1;
    }
    // A click that drops what the block tool carries, where it is.
    static void Drop(CTavrinView* view)
    {
        ASSERT_EQ(ToolKind(view), KIND_BLOCK_TOOL);
        view->GetCurrentSheet()->GetTool()->OnLButtonDown({0, 0}, {0, 0});
        EXPECT_EQ(ToolKind(view), KIND_EDIT_TOOL);
    }
    static std::string SelectionXml(CTavrinDoc& sheet)
    {
        CStreamMemory stream;
        EXPECT_TRUE(WriteSelectionXml(sheet, stream));
        return std::string(stream.View());
    }
    // The objects' part: the header before them describes the sheet.
    static std::string ObjectsPart(const std::string& xml)
    {
        const std::size_t options = xml.find("</OPTIONS>");
        EXPECT_NE(options, std::string::npos);
        return options == std::string::npos ? xml : xml.substr(options);
    }
    static std::string SheetXml(CTavrinDoc& sheet)
    {
        const CTavrinDoc::SelectionSet kept = sheet.GetSelection();
        sheet.SelectAll();
        std::string xml = SelectionXml(sheet);
        sheet.UnselectAll();
        for (CDrawingObject* object : kept)
            sheet.Select(object);
        return xml;
    }
    static std::size_t CountKind(const CTavrinDoc& sheet, int kind)
    {
        std::size_t n = 0;
        for (const CDrawingObject* object : sheet.GetObjects())
            n += object->GetKind() == kind;
        return n;
    }
    // Puts one data object alone on the clipboard, as another program would.
    static void Offer(wxDataObject* data)
    {
        wxClipboardLocker open;
        ASSERT_FALSE(!open);
        ASSERT_TRUE(wxTheClipboard->SetData(data));
    }
    static void EmptyClipboard()
    {
        wxClipboardLocker open;
        wxTheClipboard->Clear();
    }
    static void SelectFirst(CTavrinDoc& sheet, std::size_t count)
    {
        sheet.UnselectAll();
        for (CDrawingObject* object : sheet.GetObjects())
            if (sheet.GetSelection().size() < count)
                sheet.Select(object);
    }
};

}  // namespace

TEST_F(ClipboardTest, CopyOffersThreeFormatsAndPastesTheSameObjectsElsewhere)
{
    CTavrinView* from = OpenExample("filter.dsn");
    ASSERT_TRUE(from);
    CTavrinDoc& source = *from->GetCurrentSheet();
    EXPECT_FALSE(Enabled(from, ID_COPY)) << "nothing selected";
    EXPECT_FALSE(Enabled(from, ID_CUT));
    EXPECT_FALSE(Enabled(from, ID_DUPLICATE));
    Send(from, ID_SELECT_ALL);
    ASSERT_TRUE(source.HasSelection());
    EXPECT_TRUE(Enabled(from, ID_COPY));
    EXPECT_TRUE(Enabled(from, ID_CUT));
    EXPECT_TRUE(Enabled(from, ID_DUPLICATE));
    Send(from, ID_COPY);

    {
        wxClipboardLocker open;
        EXPECT_TRUE(wxTheClipboard->IsSupported(CStreamClipboard::DesignFormat()));
        EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat(wxS("image/emf"))));
        wxBitmapDataObject bitmap;
        ASSERT_TRUE(wxTheClipboard->GetData(bitmap));
        // The picture of the selection at one pixel a design unit, with its margins.
        const CDoubleRect area = CSheetPicture(source).GetArea(CSheetPicture::kMargin);
        EXPECT_NEAR(bitmap.GetBitmap().GetWidth(), area.right - area.left, 2);
        EXPECT_NEAR(bitmap.GetBitmap().GetHeight(), area.bottom - area.top, 2);
        wxCustomDataObject metafile(wxDataFormat(wxS("image/emf")));
        ASSERT_TRUE(wxTheClipboard->GetData(metafile));
        EXPECT_EQ(metafile.GetSize(), source.ExportMetafile(wxString(), false).size());
    }

    CTavrinView* into = NewDesign();
    ASSERT_TRUE(into);
    CTavrinDoc& target = *into->GetCurrentSheet();
    EXPECT_TRUE(Enabled(into, ID_PASTE));
    Send(into, ID_PASTE);
    EXPECT_EQ(target.GetObjectCount(), source.GetObjectCount());
    Drop(into);
    Screenshot(wxS("clipboard-pasted"));
    EXPECT_EQ(ObjectsPart(SheetXml(target)), ObjectsPart(SheetXml(source))) << "the program's own format comes first";
}

TEST_F(ClipboardTest, CutDuplicateAndTheUKey)
{
    CTavrinView* view = OpenExample("opamp.dsn");
    ASSERT_TRUE(view);
    CTavrinDoc& sheet = *view->GetCurrentSheet();
    const std::string original = SheetXml(sheet);
    const std::size_t count = sheet.GetObjectCount();

    // Nothing selected: cut copies nothing and deletes nothing.
    EmptyClipboard();
    Send(view, ID_CUT);
    EXPECT_EQ(sheet.GetObjectCount(), count);
    {
        wxClipboardLocker open;
        EXPECT_FALSE(wxTheClipboard->IsSupported(CStreamClipboard::DesignFormat()));
    }

    SelectFirst(sheet, 2);
    const std::string cut = SelectionXml(sheet);
    const std::size_t dots = CountKind(sheet, KIND_JUNCTION);
    Send(view, ID_CUT);
    // The two go, and with them any junction dot where fewer than three ends now meet.
    EXPECT_EQ(sheet.GetObjectCount(), count - 2 - (dots - CountKind(sheet, KIND_JUNCTION)));
    EXPECT_FALSE(sheet.HasSelection());
    Send(view, ID_UNDO);
    EXPECT_EQ(SheetXml(sheet), original);

    // Pasted back, the cut objects come as they were.
    Send(view, ID_PASTE);
    EXPECT_EQ(SelectionXml(sheet), cut);
    Drop(view);
    EXPECT_EQ(sheet.GetObjectCount(), count + 2);
    Send(view, ID_UNDO);
    EXPECT_EQ(SheetXml(sheet), original);

    // Duplicate from the menu and from the U key: a copy follows the pointer.
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "U key" : "menu");
        SelectFirst(sheet, 1);
        const std::string one = SelectionXml(sheet);
        if (key)
            PressKey(view, 'U');
        else
            Send(view, ID_DUPLICATE);
        EXPECT_EQ(sheet.GetObjectCount(), count + 1);
        EXPECT_EQ(SelectionXml(sheet), one);
        Drop(view);
        Send(view, ID_UNDO);
        EXPECT_EQ(SheetXml(sheet), original);
    }

    // With another tool current, copy, cut and duplicate do nothing.
    SelectFirst(sheet, 1);
    EmptyClipboard();
    view->RunToolCommand(ID_TOOL_WIRE);
    for (int command : {ID_COPY, ID_CUT, ID_DUPLICATE})
        Send(view, command);
    EXPECT_EQ(sheet.GetObjectCount(), count);
    wxClipboardLocker open;
    EXPECT_FALSE(wxTheClipboard->IsSupported(CStreamClipboard::DesignFormat()));
}

TEST_F(ClipboardTest, PicturesFromOtherPrograms)
{
    CTavrinView* from = OpenExample("filter.dsn");
    ASSERT_TRUE(from);
    Send(from, ID_SELECT_ALL);
    const std::vector<BYTE> emf = from->GetCurrentSheet()->ExportMetafile(wxString(), false);
    ASSERT_FALSE(emf.empty());

    CTavrinView* view = NewDesign();
    ASSERT_TRUE(view);
    CTavrinDoc& sheet = *view->GetCurrentSheet();

    auto* metafile = new wxCustomDataObject(wxDataFormat(wxS("image/emf")));
    metafile->SetData(emf.size(), emf.data());
    Offer(metafile);
    Send(view, ID_PASTE);
    EXPECT_EQ(CountKind(sheet, KIND_PICTURE), 1u);
    Drop(view);

    wxImage image(120, 40);
    image.SetRGB(wxRect(0, 0, 120, 40), 200, 30, 30);
    Offer(new wxBitmapDataObject(wxBitmap(image)));
    Send(view, ID_PASTE);
    ASSERT_EQ(CountKind(sheet, KIND_PICTURE), 2u);
    const CDrawingObject* pasted = sheet.GetSingleSelection();
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->GetKind(), KIND_PICTURE);
    EXPECT_DOUBLE_EQ(std::abs(pasted->b.x - pasted->a.x), 120.0) << "the bitmap's own size";
    EXPECT_DOUBLE_EQ(std::abs(pasted->b.y - pasted->a.y), 40.0);
    Drop(view);
    Screenshot(wxS("clipboard-pictures"));
}

// A paste whose objects still follow the pointer when the next paste comes
// (the program's own objects, or a picture from another program) is
// discarded: only the next one is carried, and no undo brings the first back.
TEST_F(ClipboardTest, APasteOverACarriedPasteDiscardsIt)
{
    CTavrinView* view = OpenExample("filter.dsn");
    ASSERT_TRUE(view);
    CTavrinDoc& sheet = *view->GetCurrentSheet();
    const std::string original = SheetXml(sheet);
    const std::size_t count = sheet.GetObjectCount();
    wxImage image(60, 30);
    image.SetRGB(wxRect(0, 0, 60, 30), 30, 30, 200);
    const struct {
        const char* what;
        bool picture;  // the second paste: a bitmap, or the same objects again
        std::size_t carried;
    } cases[] = {{"the objects again", false, 2}, {"a picture", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SelectFirst(sheet, 2);
        Send(view, ID_COPY);
        sheet.UnselectAll();
        Send(view, ID_PASTE);
        ASSERT_EQ(ToolKind(view), KIND_BLOCK_TOOL);
        // The first paste follows the pointer away from the originals.
        sheet.GetTool()->OnMouseMove({400, 400}, {400, 400});
        ASSERT_EQ(sheet.GetObjectCount(), count + 2);
        if (c.picture)
            Offer(new wxBitmapDataObject(wxBitmap(image)));
        Send(view, ID_PASTE);
        EXPECT_EQ(sheet.GetObjectCount(), count + c.carried) << "the first paste is gone";
        EXPECT_EQ(sheet.GetSelection().size(), c.carried);
        Drop(view);
        Send(view, ID_UNDO);
        EXPECT_TRUE(SheetXml(sheet) == original) << "one undo takes the second paste back, and only that";
        while (sheet.CanUndo()) {
            Send(view, ID_UNDO);
            EXPECT_TRUE(SheetXml(sheet) == original) << "an undo brought back what was never dropped";
        }
    }
}

TEST_F(ClipboardTest, EmptyOrDamagedClipboardChangesNothing)
{
    CTavrinView* view = OpenExample("filter.dsn");
    ASSERT_TRUE(view);
    CTavrinDoc& sheet = *view->GetCurrentSheet();
    const std::string original = SheetXml(sheet);

    EmptyClipboard();
    {
        MessageAnswer answer([](const wxString& text) { EXPECT_EQ(text, wxS("Cannot paste")); }, wxID_OK);
        Send(view, ID_PASTE);
    }
    EXPECT_FALSE(Enabled(view, ID_PASTE));

    // Design data cut short, and data that is no design at all.
    Send(view, ID_SELECT_ALL);
    const std::string good = SelectionXml(sheet);
    for (const std::string& bytes : {good.substr(0, good.size() / 2), std::string("\x01garbage")}) {
        auto* data = new wxCustomDataObject(CStreamClipboard::DesignFormat());
        data->SetData(bytes.size(), bytes.data());
        Offer(data);
        {
            MessageAnswer answer(
                [](const wxString& text) {
                    EXPECT_TRUE(
                        text.StartsWith(wxString::FromUTF8("Не удается вставить: данные схемы в буфере обмена повреждены")))
                        << text;
                },
                wxID_OK);
            Send(view, ID_PASTE);
        }
        EXPECT_EQ(ToolKind(view), KIND_EDIT_TOOL);
        EXPECT_EQ(SheetXml(sheet), original);
    }
}

TEST_F(ClipboardTest, CopyToADesignFileAsksBeforeReplacing)
{
    CTavrinView* view = OpenExample("filter.dsn");
    ASSERT_TRUE(view);
    CTavrinDoc& sheet = *view->GetCurrentSheet();
    EXPECT_FALSE(Enabled(view, ID_EXPORT_SELECTION));
    SelectFirst(sheet, 3);
    EXPECT_TRUE(Enabled(view, ID_EXPORT_SELECTION));
    const std::string selection = SelectionXml(sheet);

    TempFolder folder;
    const wxString path = folder.File(wxS("part.dsn"));
    {
        ChosenFile chosen(path);
        Send(view, ID_EXPORT_SELECTION);
    }
    EXPECT_EQ(ReadBytes(path), selection);

    // An existing file: "No" keeps it, "Yes" replaces it.
    WriteBytes(path, "kept");
    for (int answer : {wxID_NO, wxID_YES}) {
        ChosenFile chosen(path);
        MessageAnswer question(
            [&](const wxString& text) { EXPECT_NE(text.Find(wxS("уже существует")), wxNOT_FOUND) << text; },
            answer);
        Send(view, ID_EXPORT_SELECTION);
        EXPECT_EQ(ReadBytes(path), answer == wxID_NO ? std::string("kept") : selection);
    }

    // A file that cannot be written is reported.
    ChosenFile unwritable(folder.File(wxS("no-such-folder/part.dsn")));
    MessageAnswer report([](const wxString& text) { EXPECT_NE(text.Find(wxS("Ошибка записи")), wxNOT_FOUND) << text; },
                         wxID_OK);
    Send(view, ID_EXPORT_SELECTION);
}
