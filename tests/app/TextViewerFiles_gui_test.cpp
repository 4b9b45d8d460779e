// The text viewer with files it cannot show as they are: a legacy code-page file with
// the byte that code page leaves undefined shows its text with a replacement
// character, and a file above the size cap is refused with a message and no window.
#include <gtest/gtest.h>

#include "EditorWindows.h"
#include "app/windows/TextEditDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "platform/ViewerTextFile.h"

namespace {

class TextViewerFilesTest : public EditorWindowsTest {};

TEST_F(TextViewerFilesTest, AnUndefinedCodePageByteShowsAsAReplacementCharacter)
{
    TempFolder folder;
    const wxString path = folder.File(wxS("report.txt"));
    WriteBytes(path, "\xCE\xF8\xE8\xE1\xEA\xE0 \x98\r\n");  // "Ошибка" and the undefined byte
    pelmar::MessageCapture capture;
    CTextEditDoc* document = CTextEditDoc::OpenInViewer(s_textTemplate, path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetText(), wxString(wxS("Ошибка ")) + wxUniChar(0xFFFD) + wxS("\r\n"));
    EXPECT_TRUE(capture.Messages().empty());
    document->DeleteAllViews();
}

TEST_F(TextViewerFilesTest, AFileAboveTheCapIsRefusedWithAMessage)
{
    TempFolder folder;
    const wxString path = folder.File(wxS("huge.txt"));
    WriteBytes(path, std::string(pelmar::kMaxViewerTextBytes + 1, 'x'));
    const size_t before = s_manager->GetDocumentsVector().size();
    pelmar::MessageCapture capture;
    EXPECT_EQ(CTextEditDoc::OpenInViewer(s_textTemplate, path), nullptr);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].text, wxS("Файл ") + path + wxS(" слишком велик для просмотра: больше 32 МБ."));
    EXPECT_EQ(s_manager->GetDocumentsVector().size(), before);
}

}  // namespace
