// The text viewer: a written file opens read-only in a window of its own,
// titled with the file's name; a file that cannot be read says so and opens
// no window.
#include <gtest/gtest.h>

#include <functional>

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "EditorWindows.h"
#include "app/windows/TextEditDoc.h"
#include "app/windows/TextEditView.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "platform/ViewerTextFile.h"
#include "res/CommandIds.h"

namespace {

class TextViewerTest : public EditorWindowsTest {};

TEST_F(TextViewerTest, APartsListOpensReadOnlyInItsOwnWindow)
{
    TempFolder folder;
    const wxString path = folder.File(wxS("filter.txt"));
    const std::string text = "Поз. обозн.\tНаименование\r\nR1\t10k\r\nC1\t100n\r\n";
    WriteBytes(path, text);
    CTextEditDoc* document = CTextEditDoc::OpenInViewer(s_textTemplate, path);
    ASSERT_NE(document, nullptr);
    SettleEvents();
    auto* view = dynamic_cast<CTextEditView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    wxTextCtrl* edit = view->GetTextCtrl();
    EXPECT_EQ(edit->GetValue(), wxString::FromUTF8(text.c_str()));
    EXPECT_FALSE(edit->IsEditable());
    EXPECT_TRUE(edit->GetFont().IsFixedWidth());
    EXPECT_TRUE(static_cast<wxTopLevelWindow*>(view->GetFrame())->GetTitle().StartsWith(wxS("filter.txt")));
    EXPECT_GT(edit->GetSize().x, 300);
    Screenshot(wxS("text-viewer"));
}

TEST_F(TextViewerTest, ALegacyCodePageFileIsReadAsCyrillic)
{
    TempFolder folder;
    const wxString path = folder.File(wxS("deck.cir"));
    WriteBytes(path, "* \xD1\xF5\xE5\xEC\xE0\r\n.end\r\n");  // "Схема" in the legacy code page
    CTextEditDoc* document = CTextEditDoc::OpenInViewer(s_textTemplate, path);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->GetText().StartsWith(wxS("* Схема")));
}

TEST_F(TextViewerTest, AFileShownAlreadyIsReadAgainInItsOwnWindow)
{
    TempFolder folder;
    const wxString deck = folder.File(wxS("amp.cir"));
    const wxString report = folder.File(wxS("amp.tst"));
    WriteBytes(deck, "* first run\n.end\n");
    WriteBytes(report, "no errors\n");
    const size_t before = s_manager->GetDocumentsVector().size();
    CTextEditDoc* first = CTextEditDoc::OpenInViewer(s_textTemplate, deck);
    ASSERT_NE(first, nullptr);
    CTextEditDoc* other = CTextEditDoc::OpenInViewer(s_textTemplate, report);
    ASSERT_NE(other, nullptr);
    SettleEvents();
    ASSERT_EQ(s_frame->GetActiveChild(), other->GetFirstView()->GetFrame());

    // The analysis runs again and writes the deck anew; the same path, also
    // spelled another way, comes back to the first window with the new text.
    WriteBytes(deck, "* second run\n.end\n");
    const wxString spelled = folder.Path() + wxS("/./amp.cir");
    EXPECT_EQ(CTextEditDoc::OpenInViewer(s_textTemplate, spelled), first);
    SettleEvents();
    EXPECT_EQ(s_manager->GetDocumentsVector().size(), before + 2);
    EXPECT_EQ(first->GetViewsVector().size(), 1u);
    EXPECT_TRUE(first->GetText().StartsWith(wxS("* second run")));
    auto* view = dynamic_cast<CTextEditView*>(first->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetTextCtrl()->GetValue().StartsWith(wxS("* second run")));
    EXPECT_EQ(s_frame->GetActiveChild(), view->GetFrame());

    // Gone meanwhile: the message, and the window keeps what it showed.
    wxRemoveFile(deck);
    pelmar::MessageCapture capture;
    EXPECT_EQ(CTextEditDoc::OpenInViewer(s_textTemplate, deck), nullptr);
    EXPECT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(s_manager->GetDocumentsVector().size(), before + 2);
    EXPECT_TRUE(view->GetTextCtrl()->GetValue().StartsWith(wxS("* second run")));
}

// A file shown that cannot be read again (gone, a folder in its place, grown
// past the cap): the message says why, and the window keeps its text, which
// Печать and Предварительный просмотр still print.
TEST_F(TextViewerTest, AFailedReadAgainKeepsWhatIsShownAndItsPrinting)
{
    TempFolder folder;
    const wxString path = folder.File(wxS("amp.tst"));
    const std::string shown = "no errors\n";
    const wxString tooLarge = wxS("Файл ") + path + wxS(" слишком велик для просмотра: больше 32 МБ.");
    const struct {
        const char* what;
        std::function<void()> change;
        wxString message;  // the whole text, or how it starts
    } cases[] = {
        {"deleted", [&] { wxRemoveFile(path); }, wxS("Cannot load file.\n")},
        {"a folder in its place", [&] {
             if (wxFileExists(path))
                 wxRemoveFile(path);
             wxMkdir(path);
         }, wxS("Cannot load file.\n")},
        {"over 32 MB",
         [&] {
             wxRmdir(path);
             WriteBytes(path, std::string(pelmar::kMaxViewerTextBytes + 1, 'x'));
         },
         tooLarge},
    };
    WriteBytes(path, shown);
    CTextEditDoc* document = CTextEditDoc::OpenInViewer(s_textTemplate, path);
    ASSERT_NE(document, nullptr);
    auto* view = dynamic_cast<CTextEditView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    SettleEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        pelmar::MessageCapture capture;
        EXPECT_EQ(CTextEditDoc::OpenInViewer(s_textTemplate, path), nullptr);
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_TRUE(capture.Messages()[0].text.StartsWith(c.message)) << capture.Messages()[0].text;
        EXPECT_EQ(document->GetText(), wxString::FromUTF8(shown));
        EXPECT_EQ(view->GetTextCtrl()->GetValue(), wxString::FromUTF8(shown));
        // What the menu asks the window when it opens.
        for (int command : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
            wxUpdateUIEvent update(command);
            update.SetEventObject(frame);
            EXPECT_TRUE(frame->ProcessWindowEvent(update)) << command;
            EXPECT_TRUE(update.GetEnabled()) << command;
        }
    }
    document->DeleteAllViews();
}

TEST_F(TextViewerTest, AMissingFileSaysSoAndOpensNoWindow)
{
    const size_t before = s_manager->GetDocumentsVector().size();
    pelmar::MessageCapture capture;
    EXPECT_EQ(CTextEditDoc::OpenInViewer(s_textTemplate, wxS("/nonexistent/none.txt")), nullptr);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_TRUE(capture.Messages()[0].text.StartsWith(wxS("Cannot load file.\n")));
    EXPECT_GT(capture.Messages()[0].text.length(), wxString(wxS("Cannot load file.\n")).length());
    EXPECT_EQ(s_manager->GetDocumentsVector().size(), before);
}

}  // namespace
