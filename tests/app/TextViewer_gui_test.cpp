// The text viewer: a written file opens read-only in a window of its own,
// titled with the file's name; a file that cannot be read says so and opens
// no window.
#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "EditorWindows.h"
#include "app/windows/TextEditDoc.h"
#include "app/windows/TextEditView.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"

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
    Flush(100);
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
    Flush(100);
    ASSERT_EQ(s_frame->GetActiveChild(), other->GetFirstView()->GetFrame());

    // The analysis runs again and writes the deck anew; the same path, also
    // spelled another way, comes back to the first window with the new text.
    WriteBytes(deck, "* second run\n.end\n");
    const wxString spelled = folder.Path() + wxS("/./amp.cir");
    EXPECT_EQ(CTextEditDoc::OpenInViewer(s_textTemplate, spelled), first);
    Flush(100);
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
