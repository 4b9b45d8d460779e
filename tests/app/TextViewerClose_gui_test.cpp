// A text viewer closes as a design window does: "Закрыть" in its Файл menu,
// Ctrl+F4 and Ctrl+W pressed in it, and its window's own close. Only the
// viewer in front goes; the viewer behind it and the design stay.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/TextEditDoc.h"
#include "app/windows/TextEditView.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"

namespace {

class TextViewerCloseTest : public FilterSessionTest {
protected:
    // The names of the files the viewers show, in the order they opened.
    std::vector<wxString> Shown()
    {
        std::vector<wxString> names;
        for (wxDocument* document : Manager().GetDocumentsVector())
            if (dynamic_cast<CTextEditDoc*>(document))
                names.push_back(wxFileName(document->GetFilename()).GetFullName());
        return names;
    }
    size_t Designs()
    {
        size_t count = 0;
        for (wxDocument* document : Manager().GetDocumentsVector())
            count += dynamic_cast<CDesignDocument*>(document) != nullptr;
        return count;
    }
    // Writes the file and opens it in the viewer as a command shows what it
    // wrote; its window comes in front and its text has the keyboard.
    CTextEditView* Show(const wxString& name)
    {
        const wxString path = folder.File(name);
        WriteBytes(path, "* deck\n.end\n");
        CTextEditDoc::ShowInViewer({path});
        Idle();
        CTextEditDoc* document = CTextEditDoc::FindInViewer(m_editor->GetTextTemplate(), path);
        auto* view = document ? dynamic_cast<CTextEditView*>(document->GetFirstView()) : nullptr;
        if (view) {
            view->GetTextCtrl()->SetFocus();
            SettleEvents();
        }
        return view;
    }
    static void Key(int key, int modifiers)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        SettleEvents();
    }
    // A click on the item of the window's menu bar, as the toolkit delivers it.
    static bool ChooseMenuItem(wxView& view, int id)
    {
        auto* frame = dynamic_cast<wxFrame*>(view.GetFrame());
        wxMenu* menu = nullptr;
        if (!frame || !frame->GetMenuBar() || !frame->GetMenuBar()->FindItem(id, &menu) || !menu)
            return false;
        menu->SendEvent(id);
        return true;
    }
};

TEST_F(TextViewerCloseTest, TheViewerInFrontClosesByItsMenuItsKeysAndItsWindow)
{
    const struct {
        const char* what;
        std::function<void(CTextEditView&)> close;
    } ways[] = {
        {"Файл > Закрыть", [](CTextEditView& view) { ASSERT_TRUE(ChooseMenuItem(view, ID_FILE_CLOSE)); }},
        {"Ctrl+F4", [](CTextEditView&) { Key(WXK_F4, wxMOD_CONTROL); }},
        {"Ctrl+W", [](CTextEditView&) { Key('W', wxMOD_CONTROL); }},
        {"the window's close", [](CTextEditView& view) { view.GetFrame()->Close(); }},
    };
    const size_t designs = Designs();
    ASSERT_GE(designs, 1u);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        ASSERT_NE(Show(wxS("behind.cir")), nullptr);
        CTextEditView* front = Show(wxS("front.tst"));
        ASSERT_NE(front, nullptr);
        ASSERT_EQ(Manager().GetCurrentDocument(), front->GetDocument());
        ASSERT_EQ(Shown(), (std::vector<wxString>{wxS("behind.cir"), wxS("front.tst")}));
        const ItemState item = State(ID_FILE_CLOSE);
        EXPECT_TRUE(item.found) << "the viewer's Файл menu has Закрыть";
        EXPECT_TRUE(item.enabled);

        way.close(*front);
        Idle();
        SettleEvents();
        EXPECT_EQ(Shown(), std::vector<wxString>{wxS("behind.cir")});
        EXPECT_EQ(Designs(), designs);

        // The viewer behind goes too, for the next way.
        for (wxDocument* document : Manager().GetDocumentsVector())
            if (dynamic_cast<CTextEditDoc*>(document))
                Manager().CloseDocument(document);
        Idle();
        ASSERT_TRUE(Shown().empty());
    }
}

}  // namespace
