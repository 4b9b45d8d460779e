// The findings window with more than one design open, as a person uses it
// from the menus: it belongs to the main window, closes with a window of the
// design it shows (its markers going with it), stays when another design
// closes, and "Перепроверить" checks the design the list shows again. Real
// clicks into the list and on its buttons.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/docmdi.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "SettingsSnapshot.h"
#include "app/dialogs/DlgERCBox.h"
#include "app/dialogs/DlgFindBox.h"
#include "app/dialogs/DlgPCBExport.h"
#include "app/widgets/FindingsDisplay.h"
#include "app/widgets/FindingsWindow.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "netlist/FindingsList.h"
#include "objects/DrawError.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "res/CommandIds.h"

namespace {

class FindingsAcrossDesignsTest : public ScratchSessionTest {
protected:
    SettingsSnapshot settings;  // the check stores its rules

    // Opens a copy of the example in the test's folder; its document, in front.
    CDesignDocument* Open(const char* name)
    {
        OpenExampleCopy(wxString::FromUTF8(name), folder.File(wxString::FromUTF8(name)));
        SettleEvents();
        return Current();
    }
    // Brings the design's window in front, as a click on its tab does.
    void Front(CDesignDocument* document)
    {
        auto* frame = dynamic_cast<wxMDIChildFrame*>(document->GetFirstView()->GetFrame());
        ASSERT_NE(frame, nullptr);
        frame->Activate();
        document->GetFirstView()->Activate(true);
        Idle();
        ASSERT_EQ(Current(), document);
    }
    // Правка > Проверить схему, "Проверка" in its dialog.
    void Check()
    {
        DialogAnswer<CDlgERCBox> ok([](CDlgERCBox&) { return wxID_OK; });
        Command(ID_CHECK_DESIGN);
        SettleEvents();
    }
    // Правка > Найти..., the text typed, "Найти".
    void Find(const wxString& text)
    {
        DialogAnswer<CDlgFindBox> find([text](CDlgFindBox& dialog) {
            auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgFindBox::kTextId));
            EXPECT_NE(field, nullptr);
            if (field)
                field->SetValue(text);
            return wxID_OK;
        });
        Command(ID_FIND);
        SettleEvents();
    }
    // Файл > Закрыть on the design in front.
    void CloseFront()
    {
        DiscardChanges();
        Command(ID_FILE_CLOSE);
        SettleEvents();
    }
    std::vector<wxString> Lines()
    {
        std::vector<wxString> lines;
        if (CFindingsWindow* window = Findings().GetWindow())
            for (unsigned i = 0; i < window->GetList()->GetCount(); ++i)
                lines.push_back(window->GetList()->GetString(i));
        return lines;
    }
    // A click on the first line of the findings window; false without one.
    bool ClickFirstLine()
    {
        CFindingsWindow* window = Findings().GetWindow();
        if (!window || window->GetList()->GetCount() == 0)
            return false;
        window->Raise();
        EXPECT_TRUE(WaitForCondition([window] { return window->IsShownOnScreen(); }, 2000));
        SettleEvents();
        ClickScreen(window->GetList()->ClientToScreen(wxPoint(30, 10)));
        Idle();
        return true;
    }
    // The marker selected on the design's current sheet, or null.
    static CDrawError* SelectedMarker(CDesignDocument* document)
    {
        CTavrinDoc* sheet = document->GetDesign().GetCurrentSheet();
        return sheet && sheet->IsSingleSelection() ? dynamic_cast<CDrawError*>(sheet->GetSingleSelection())
                                                   : nullptr;
    }
};

// Every road by which a closed design stayed in reach of the list: the list
// closes with its design's window and its markers go; the window left open
// then works on what is open.
TEST_F(FindingsAcrossDesignsTest, TheListClosesWithTheDesignItShows)
{
    const struct {
        const char* what;
        std::function<void()> road;
    } roads[] = {
        {"checked, closed, opened again and Find",
         [this] {
             CDesignDocument* filter = Open("filter.dsn");
             Check();
             ASSERT_GT(FindingMarkers(filter), 0);
             ASSERT_FALSE(Lines().empty());
             CloseFront();
             EXPECT_EQ(Findings().GetWindow(), nullptr);
             EXPECT_FALSE(Findings().GetList().IsOpen());
             CDesignDocument* again = Open("filter.dsn");
             Find(wxS("R1"));
             ASSERT_NE(Findings().GetWindow(), nullptr);
             EXPECT_EQ(Findings().GetList().GetDesign(), &again->GetDesign());
             EXPECT_FALSE(Findings().GetWindow()->GetRecheckButton()->IsShown()) << "a find list";
         }},
        {"another design checked, the PCB export's quiet check, closed, a line clicked",
         [this] {
             CDesignDocument* amplifier = Open("amplifier.dsn");
             Check();
             CDesignDocument* opamp = Open("opamp.dsn");
             {
                 DialogAnswer<CDlgPCBExport> cancel([](CDlgPCBExport&) { return wxID_CANCEL; });
                 Command(ID_PCB_NETLIST);
             }
             ASSERT_EQ(Findings().GetList().GetDesign(), &opamp->GetDesign());
             EXPECT_EQ(FindingMarkers(amplifier), 0) << "the lines of amplifier.dsn went, and their markers";
             CloseFront();
             EXPECT_EQ(Findings().GetWindow(), nullptr);
             EXPECT_FALSE(ClickFirstLine());
             EXPECT_EQ(FindingMarkers(amplifier), 0);
         }},
        {"one checked, another opened, checked and closed, the line left clicked",
         [this] {
             CDesignDocument* opamp = Open("opamp.dsn");
             Check();
             Open("filter.dsn");
             Check();
             EXPECT_EQ(FindingMarkers(opamp), 0) << "the list left opamp.dsn";
             CloseFront();
             EXPECT_EQ(Findings().GetWindow(), nullptr);
             EXPECT_FALSE(ClickFirstLine());
             EXPECT_EQ(FindingMarkers(opamp), 0);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        road.road();
        CloseWithoutSaving();
        EXPECT_EQ(Findings().GetWindow(), nullptr);
        EXPECT_FALSE(Findings().GetList().IsOpen());
    }
}

// The window belongs to the main window: the design whose window it was
// opened from may close first, and another design's close leaves the list,
// its lines and its markers alone.
TEST_F(FindingsAcrossDesignsTest, AnotherDesignClosingLeavesTheListAlone)
{
    CDesignDocument* opamp = Open("opamp.dsn");
    Check();  // the window opens from opamp.dsn's window
    ASSERT_NE(Findings().GetWindow(), nullptr);
    EXPECT_EQ(Findings().GetWindow()->GetParent(), &Frame());
    CDesignDocument* filter = Open("filter.dsn");
    Check();
    const std::vector<wxString> lines = Lines();
    const int markers = FindingMarkers(filter);
    ASSERT_GT(markers, 0);

    Front(opamp);
    CloseFront();
    ASSERT_NE(Findings().GetWindow(), nullptr) << "the list of filter.dsn stays";
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(FindingMarkers(filter), markers);
    ASSERT_TRUE(ClickFirstLine());
    ASSERT_NE(SelectedMarker(filter), nullptr) << "the line leads to filter.dsn's marker";
    EXPECT_EQ(SelectedMarker(filter)->GetFinding(), 0);

    // Its own design's close closes it.
    CloseFront();
    EXPECT_EQ(Findings().GetWindow(), nullptr);
    EXPECT_FALSE(Findings().GetList().IsOpen());
}

// "Перепроверить" checks again the design whose lines the list shows, after
// the list went from one design to another.
TEST_F(FindingsAcrossDesignsTest, RecheckChecksTheDesignTheListShows)
{
    CDesignDocument* opamp = Open("opamp.dsn");
    Check();
    const std::vector<wxString> opampLines = Lines();
    CDesignDocument* filter = Open("filter.dsn");
    Check();
    const std::vector<wxString> filterLines = Lines();
    const int filterMarkers = FindingMarkers(filter);
    ASSERT_GT(filterMarkers, 0);
    ASSERT_NE(filterLines, opampLines);

    CFindingsWindow* window = Findings().GetWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->GetRecheckButton()->IsShown());
    ClickScreen(ScreenCentre(*window->GetRecheckButton()));
    Idle();
    EXPECT_EQ(Lines(), filterLines);
    EXPECT_EQ(FindingMarkers(filter), filterMarkers);
    EXPECT_EQ(FindingMarkers(opamp), 0);
    EXPECT_EQ(Findings().GetList().GetDesign(), &filter->GetDesign());

    // "Закрыть" takes filter.dsn's markers.
    window = Findings().GetWindow();
    ASSERT_NE(window, nullptr);
    ClickScreen(ScreenCentre(*window->FindWindow(wxID_OK)));
    Idle();
    EXPECT_EQ(Findings().GetWindow(), nullptr);
    EXPECT_EQ(FindingMarkers(filter), 0);
    EXPECT_EQ(FindingMarkers(opamp), 0);
}

}  // namespace
