// Keys in a window that has just opened: the window takes the keyboard, so
// the keys act on it without a click first. Each kind of window is opened as
// a person opens it (keys, the menus, the dialogs answered on the screen)
// after the window the keyboard was in has been closed, and Ctrl+W and
// Ctrl+F4 then close it; without a window manager and with one. Real key
// presses and clicks (XTest).
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/docmdi.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "FileDialogAnswers.h"
#include "SettingsSnapshot.h"
#include "WindowManagerRun.h"
#include "app/dialogs/DlgBOMExport.h"
#include "app/widgets/FindingsDisplay.h"
#include "app/widgets/FindingsWindow.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "app/windows/TextEditDoc.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"
#include "symbols/LibraryDoc.h"

namespace {

class WindowKeysTest : public LibrarySessionTest {
protected:
    SettingsSnapshot settings;  // the export dialogs store their choices

    void SetUp() override
    {
        LibrarySessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        if (UnderWindowManager()) {
            ASSERT_TRUE(WaitForCondition(WindowManagerRuns, 5000)) << "the window manager did not start";
        }
        OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("filter.dsn")));
        ASSERT_NE(Sheet(), nullptr);
        design = Current();
        Frame().Raise();
        SettleEvents();
    }
    void TearDown() override
    {
        CloseWithoutSaving();
        LibrarySessionTest::TearDown();
    }

    static void Key(int key, int modifiers)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        SettleEvents();
    }
    // The window in front in the main window and its document.
    wxMDIChildFrame* Front() { return Frame().GetActiveChild(); }
    wxDocument* FrontDocument()
    {
        auto* window = dynamic_cast<wxDocMDIChildFrame*>(Front());
        return window ? window->GetDocument() : nullptr;
    }
    bool IsOpen(const wxDocument* document)
    {
        const auto documents = Manager().GetDocumentsVector();
        return std::find(documents.begin(), documents.end(), document) != documents.end();
    }
    // Where the keyboard is: the control's class and its top-level window's title.
    static std::string KeyboardPlace()
    {
        wxWindow* focus = wxWindow::FindFocus();
        if (!focus)
            return "nowhere";
        wxWindow* top = wxGetTopLevelParent(focus);
        return std::string(wxString(focus->GetClassInfo()->GetClassName()).utf8_str()) + " in " +
               (top ? std::string(top->GetLabel().utf8_str()) : std::string("no window"));
    }
    // Whether the control that has the keyboard lies in the window.
    static bool KeyboardIn(wxWindow* window)
    {
        for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
            if (focus == window)
                return true;
        return false;
    }
    // A person's way of leaving the keyboard nowhere: a new design (Ctrl+N),
    // a click into its sheet, and Ctrl+W, which closes it with the control
    // that had the keyboard.
    void CloseTheWindowTheKeyboardIsIn()
    {
        Key('N', wxMOD_CONTROL);
        ASSERT_TRUE(WaitForCondition([&] { return Current() && Current() != design && View(); }, 2000));
        wxDocument* scratch = Current();
        ASSERT_TRUE(WaitForCondition([&] { return View()->GetWindow()->IsShownOnScreen(); }, 2000));
        SettleEvents();
        ClickScreen(ScreenCentre(*View()->GetWindow()));
        Key('W', wxMOD_CONTROL);
        ASSERT_FALSE(IsOpen(scratch)) << "the click gave the sheet the keyboard";
    }
    // What else opened goes (the findings list, texts and windows of other
    // documents), and the design is in front again.
    void BringTheDesignBack()
    {
        if (CFindingsWindow* findings = Findings().GetWindow())
            findings->CloseList();
        for (wxDocument* document : Manager().GetDocumentsVector())
            if (document != design && (dynamic_cast<CTextEditDoc*>(document) || document->GetFirstView()))
                Manager().CloseDocument(document, true);
        Idle();
        design->GetFirstView()->Activate(true);
        Idle();
    }
    wxDocument* design = nullptr;
    int exports = 0;
};

TEST_F(WindowKeysTest, AWindowThatOpensTakesTheKeyboardAndItsKeysCloseIt)
{
    ASSERT_NE(OpenStarterLibrary(), nullptr);
    // The document a command added: its window becomes the current one only
    // once the toolkit has activated it, which a loaded machine may delay.
    const auto added = [&](const wxDocVector& before) -> wxDocument* {
        for (wxDocument* document : Manager().GetDocumentsVector())
            if (std::find(before.begin(), before.end(), document) == before.end())
                return document;
        return nullptr;
    };
    const struct {
        const char* what;
        // Opens the window and gives its document; the windows it opened
        // besides are left to the cleanup.
        std::function<wxDocument*()> open;
    } openers[] = {
        {"Ctrl+N",
         [&]() -> wxDocument* {
             const wxDocVector before = Manager().GetDocumentsVector();
             Key('N', wxMOD_CONTROL);
             return added(before);
         }},
        {"Файл > Открыть",
         [&]() -> wxDocument* {
             const wxString copy = folder.File(wxString::Format(wxS("opened-%d.dsn"), ++exports));
             WriteBytes(copy, ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/amplifier.dsn")));
             FileDialogAnswers files({copy});
             const wxDocVector before = Manager().GetDocumentsVector();
             Command(ID_FILE_OPEN);
             return added(before);
         }},
        {"Экспорт > Создать файл описания схемы",
         [&]() -> wxDocument* {
             FileDialogAnswers files({folder.File(wxString::Format(wxS("deck-%d.cir"), ++exports))});
             Command(ID_SPICE_DECK);
             return dynamic_cast<CTextEditDoc*>(Manager().GetCurrentDocument());
         }},
        {"Экспорт > Создать перечень элементов",
         [&]() -> wxDocument* {
             const wxString path = folder.File(wxString::Format(wxS("parts-%d.txt"), ++exports));
             DialogAnswer<CDlgBOMExport> answer([&](CDlgBOMExport& dialog) {
                 dialog.GetFileNameCtrl()->ChangeValue(path);
                 return dialog.Accept() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
             });
             Command(ID_PARTS_LIST);
             return dynamic_cast<CTextEditDoc*>(Manager().GetCurrentDocument());
         }},
        {"Библиотека > Библиотеки > Редактировать", [&] { return OpenLibraryFromTheList(); }},
        {"the symbol editor from Библиотека > Редактировать элемент",
         [&]() -> wxDocument* {
             wxDocument* library = OpenLibraryFromTheList();
             auto* view = library ? dynamic_cast<CLibraryView*>(library->GetFirstView()) : nullptr;
             if (!view)
                 return nullptr;
             // The first element is the library window's current one, as a
             // click on its row makes it.
             view->GetLibrary()->SetCurrentElement(0);
             Command(ID_LIBRARY_EDIT_ELEMENT);
             const auto editor = [&] {
                 auto* current = dynamic_cast<CDesignDocument*>(Manager().GetCurrentDocument());
                 return current && current->FindSymbol() ? current : nullptr;
             };
             WaitForCondition([&] { return editor() != nullptr; }, 2000);
             return editor();
         }},
    };
    for (const auto& opener : openers) {
        for (const int key : {int('W'), int(WXK_F4)}) {
            SCOPED_TRACE(testing::Message() << opener.what << ", then Ctrl+" << (key == 'W' ? "W" : "F4"));
            CloseTheWindowTheKeyboardIsIn();
            wxDocument* opened = opener.open();
            Idle();
            ASSERT_NE(opened, nullptr);
            ASSERT_TRUE(WaitForCondition([&] { return FrontDocument() == opened && Front()->IsShownOnScreen(); }, 2000));
            // A window manager hands the keyboard over in its own time.
            EXPECT_TRUE(WaitForCondition([&] { return KeyboardIn(Front()); }, 2000))
                << "the window that opened has the keyboard, not " << KeyboardPlace();

            Key(key, wxMOD_CONTROL);
            EXPECT_FALSE(IsOpen(opened)) << "the window in front closed";

            BringTheDesignBack();
            ASSERT_EQ(FrontDocument(), design);
        }
    }
}

// The print preview takes the keyboard and gives it back when it closes: in
// a design, a library and a text window opened as a person opens them, the
// preview shown from its menu item and closed with Esc, Ctrl+W and Ctrl+F4
// then close the window in front without a click into it first.
TEST_F(WindowKeysTest, AfterThePrintPreviewClosesTheWindowsKeysCloseIt)
{
    ASSERT_NE(OpenStarterLibrary(), nullptr);
    const struct {
        const char* what;
        std::function<wxDocument*()> open;
    } openers[] = {
        {"a design",
         [&]() -> wxDocument* {
             const wxString copy = folder.File(wxString::Format(wxS("opened-%d.dsn"), ++exports));
             WriteBytes(copy, ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/amplifier.dsn")));
             FileDialogAnswers files({copy});
             Command(ID_FILE_OPEN);
             return Current() != design ? Current() : nullptr;
         }},
        {"a library window", [&] { return OpenLibraryFromTheList(); }},
        {"the text viewer",
         [&]() -> wxDocument* {
             FileDialogAnswers files({folder.File(wxString::Format(wxS("deck-%d.cir"), ++exports))});
             Command(ID_SPICE_DECK);
             return dynamic_cast<CTextEditDoc*>(Manager().GetCurrentDocument());
         }},
    };
    for (const auto& opener : openers) {
        for (const int key : {int('W'), int(WXK_F4)}) {
            SCOPED_TRACE(testing::Message() << opener.what << ", then Ctrl+" << (key == 'W' ? "W" : "F4"));
            wxDocument* opened = opener.open();
            Idle();
            ASSERT_NE(opened, nullptr);
            ASSERT_TRUE(WaitForCondition([&] { return FrontDocument() == opened && Front()->IsShownOnScreen(); }, 2000));
            SettleEvents();

            Command(ID_FILE_PRINT_PREVIEW);
            wxPreviewFrame* preview = nullptr;
            ASSERT_TRUE(WaitForCondition(
                [&] { return (preview = LastTopLevel<wxPreviewFrame>()) != nullptr && preview->IsShownOnScreen(); },
                3000));
            SettleEvents();
            Key(WXK_ESCAPE, wxMOD_NONE);
            ASSERT_TRUE(WaitForCondition([] { return LastTopLevel<wxPreviewFrame>() == nullptr; }, 3000))
                << "Esc closed the preview";
            EXPECT_TRUE(WaitForCondition([&] { return KeyboardIn(Front()); }, 3000))
                << "the window the preview was opened from has the keyboard again";

            Key(key, wxMOD_CONTROL);
            EXPECT_TRUE(WaitForCondition([&] { return !IsOpen(opened); }, 3000)) << "the window in front closed";

            BringTheDesignBack();
            ASSERT_EQ(FrontDocument(), design);
        }
    }
}

// The same in a display of its own with a window manager running, which
// decides itself which window gets the keyboard as dialogs come and go.
TEST(WindowKeysUnderWindowManager, AWindowThatOpensTakesTheKeyboardAndItsKeysCloseIt)
{
    RunUnderWindowManager("WindowKeysTest.*", {"WindowKeysTest.AWindowThatOpensTakesTheKeyboardAndItsKeysCloseIt",
                                               "WindowKeysTest.AfterThePrintPreviewClosesTheWindowsKeysCloseIt"});
}

}  // namespace
