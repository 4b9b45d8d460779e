// The colours dialog, the rename dialog and the find dialog as a person uses
// them: a wire colour chosen in the desktop's colour dialog and seen on the
// sheet and in the next run; "По умолчанию"; a sheet renamed; a long find text.
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/colourdata.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "ScreenPicture.h"
#include "SettingsSnapshot.h"
#include "Utf8Text.h"
#include "app/dialogs/DlgColours.h"
#include "app/dialogs/DlgFindBox.h"
#include "app/dialogs/DlgRenameSheet.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/DesignOptions.h"
#include "model/TavrinRegistry.h"
#include "model/UserColor.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"

namespace {

// Packed as a COLORREF with red in the low byte, so this is green 0xC0; the default wire colour
// 0xFF0000 read through GetBValue is full blue, which is why the chooser is expected to start on
// wxColour(0, 0, 0xFF).
constexpr COLORREF kGreen = RGB(0, 0xC0, 0);

// Sends a button event to the child with that id through its own handler, so the dialog's button
// handlers run without a mouse; ASSERT_NE here only ends Press, so the caller carries on after a
// missing button.
void Press(wxWindow& dialog, int id)
{
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// The desktop's colour dialog answered with a colour, or cancelled, once.
class ColourAnswer {
public:
    // Installs a chooser that CDlgColours calls in place of the desktop dialog and keeps the one
    // it replaced; the lambda captures this, so the object must outlive every press that can reach
    // it, and it records the colour offered before writing the answer channel by channel.
    ColourAnswer(COLORREF colour, bool ok)
        : m_previous(CDlgColours::SetColourChooser([this, colour, ok](wxWindow*, wxColourData& data) {
              EXPECT_FALSE(m_answered) << "asked twice";
              EXPECT_TRUE(data.GetChooseFull());
              m_answered = true;
              m_started = data.GetColour();
              if (ok)
                  data.SetColour(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
              // The returned flag stands for OK or cancel in the chooser; on false the data keeps
              // the colour it was offered.
              return ok;
          }))
    {
    }
    // Restores the chooser it replaced; with the check inside the lambda, each ColourAnswer must
    // be asked exactly once.
    ~ColourAnswer()
    {
        CDlgColours::SetColourChooser(m_previous);
        EXPECT_TRUE(m_answered) << "no colour asked for";
    }
    wxColour Started() const { return m_started; }

private:
    CDlgColours::Chooser m_previous;
    bool m_answered = false;
    wxColour m_started;
};

class ColoursAndNamesTest : public EditorSessionTest {
protected:
    // Declared first: put back after everything else of the test is gone.
    SettingsSnapshot settings;
    // Removes every stored user colour from kFirstId to kLastId inclusive before the first window
    // opens, so the sheet starts on the defaults the tests compare with, such as 0xFF0000 for
    // wires.
    void SetUp() override
    {
        Start();
        SetStudyAdviceShown(*m_editor, true);
        for (int id = CUserColor::kFirstId; id <= CUserColor::kLastId; ++id)
            RegDeleteValue(CUserColor::NameOf(id));
        NewDesignWindow();
    }
    // The stored colours are deleted again after the windows close, so a colour kept by one test
    // does not reach the next test's new sheets.
    void TearDown() override
    {
        CloseAll();
        for (int id = CUserColor::kFirstId; id <= CUserColor::kLastId; ++id)
            RegDeleteValue(CUserColor::NameOf(id));
        Stop();
    }
    void NewDesignWindow()
    {
        ASSERT_NE(Manager().CreateDocument(wxString(), wxDOC_NEW), nullptr);
        Idle();
        ASSERT_NE(Sheet(), nullptr);
    }
    void CloseAll()
    {
        // Nothing asks about saving: what the tests changed is thrown away.
        CloseWithoutSaving();
    }
    // A wire across the middle of the window, from a third to two thirds of its width.
    void DrawWire()
    {
        // Waits until the view is over 300 wide so the two ends of the wire lie well apart, then
        // fixes the zoom at 100 before any position is used.
        ASSERT_TRUE(WaitForCondition([&] { return View()->GetWindow()->GetClientSize().x > 300; }, 3000));
        View()->Zoom100();
        Idle();
        Command(ID_TOOL_WIRE);
        const wxSize client = View()->GetWindow()->GetClientSize();
        // Mouse events are built by hand, with the button flags set to match the event type, and
        // go to the view window's handler as real input would.
        auto send = [&](wxEventType type, wxPoint at, bool left, bool right) {
            wxMouseEvent event(type);
            event.SetEventObject(View()->GetWindow());
            event.SetPosition(at);
            event.m_leftDown = left;
            event.m_rightDown = right;
            View()->GetWindow()->GetEventHandler()->ProcessEvent(event);
        };
        // For a 900 by 600 client area the wire runs from (300, 300) to (600, 300).
        const wxPoint from(client.x / 3, client.y / 2), to(client.x * 2 / 3, client.y / 2);
        // Each end gets a move, then a press and release, so the tool sees the pointer there
        // before the click.
        for (const wxPoint& at : {from, to}) {
            send(wxEVT_MOTION, at, false, false);
            send(wxEVT_LEFT_DOWN, at, true, false);
            send(wxEVT_LEFT_UP, at, false, false);
            Idle();
        }
        // The right button ends the wire, then the tool.
        for (int i = 0; i < 2; ++i) {
            send(wxEVT_RIGHT_DOWN, to, false, true);
            send(wxEVT_RIGHT_UP, to, false, false);
            Idle();
        }
        // Counting objects of the wire kind confirms that one wire, not several pieces, came of
        // the clicks.
        int wires = 0;
        for (CDrawingObject* object : Sheet()->GetObjects())
            wires += object->GetKind() == KIND_WIRE;
        EXPECT_EQ(wires, 1);
    }
};

TEST_F(ColoursAndNamesTest, AWireColourChosenIsDrawnAndKeptForTheNextRun)
{
    EXPECT_TRUE(State(ID_COLOURS).enabled);
    DrawWire();
    const wxColour green(0, 0xC0, 0);
    // Before the colour is changed, fewer than 20 pixels lie within 30 of that green, so the later
    // count over 100 comes from the recoloured wire.
    EXPECT_LT(PixelsOfColour(ScreenPicture(View()->GetWindow()), green, 30), 20);
    // Cancelled: nothing changes, nothing is stored.
    {
        // The chooser answers green with OK and the dialog shows green, but the colours dialog
        // itself is cancelled, so neither the sheet nor the stored settings may change.
        ColourAnswer colour(kGreen, true);
        DialogAnswer<CDlgColours> answer([](CDlgColours& dialog) {
            Press(dialog, CDlgColours::Buttons()[0].id);
            EXPECT_EQ(dialog.GetShown(CUserColor::COLOR_WIRE), kGreen);
            return wxID_CANCEL;
        });
        Command(ID_COLOURS);
    }
    EXPECT_EQ(Sheet()->GetOptions().GetColorTable().Get(CUserColor::COLOR_WIRE), 0xFF0000u);
    EXPECT_FALSE(CRegistry::ProgramKey().Get(wxS("COLOR_WIRE")).has_value());
    // The desktop dialog cancelled keeps the colour; then green with OK.
    {
        DialogAnswer<CDlgColours> answer([](CDlgColours& dialog) {
            {
                // Nested scope: this answer is checked and its chooser restored before the next
                // ColourAnswer installs its own.
                ColourAnswer cancelled(kGreen, false);
                Press(dialog, CDlgColours::Buttons()[0].id);
                EXPECT_EQ(cancelled.Started(), wxColour(0, 0, 0xFF)) << "it starts on the wire's colour";
            }
            EXPECT_EQ(dialog.GetShown(CUserColor::COLOR_WIRE), 0xFF0000u);
            ColourAnswer chosen(kGreen, true);
            Press(dialog, CDlgColours::Buttons()[0].id);
            dialog.Accept();
            return wxID_OK;
        });
        Command(ID_COLOURS);
    }
    EXPECT_EQ(Sheet()->GetOptions().GetColorTable().Get(CUserColor::COLOR_WIRE), kGreen);
    EXPECT_EQ(RegReadDword(wxS("COLOR_WIRE"), 0), kGreen);
    // The bus colour kept its default and has no stored value.
    EXPECT_FALSE(CRegistry::ProgramKey().Get(wxS("COLOR_BUS")).has_value()) << "defaults are not stored";
    const wxImage drawn = ScreenPicture(View()->GetWindow());
    EXPECT_GT(PixelsOfColour(drawn, green, 30), 100) << "the wire is drawn green";
    SaveScreenshot(View()->GetWindow(), wxS("colours-green-wire"));

    // The next run's new sheets start green.
    CloseAll();
    // Stopping and starting the editor again means the new run can only get green from what was
    // stored.
    Stop();
    Start();
    NewDesignWindow();
    EXPECT_EQ(Sheet()->GetOptions().GetColorTable().Get(CUserColor::COLOR_WIRE), kGreen);
    DrawWire();
    EXPECT_GT(PixelsOfColour(ScreenPicture(View()->GetWindow()), green, 30), 100);

    // "По умолчанию" and OK: blue again and nothing stored.
    {
        DialogAnswer<CDlgColours> answer([](CDlgColours& dialog) {
            // The defaults button brings the wire back to blue, and accepting leaves no colour
            // stored under any id, as the loop below checks.
            Press(dialog, CDlgColours::kDefaults);
            EXPECT_EQ(dialog.GetShown(CUserColor::COLOR_WIRE), 0xFF0000u);
            dialog.Accept();
            return wxID_OK;
        });
        Command(ID_COLOURS);
    }
    EXPECT_EQ(Sheet()->GetOptions().GetColorTable().Get(CUserColor::COLOR_WIRE), 0xFF0000u);
    for (int id = CUserColor::kFirstId; id <= CUserColor::kLastId; ++id)
        EXPECT_FALSE(CRegistry::ProgramKey().Get(CUserColor::NameOf(id)).has_value()) << id;
}

TEST_F(ColoursAndNamesTest, TheColourButtonsShowTheirColours)
{
    CUserColor colours;
    colours.SetDefaults();
    // Background set to yellow so at least one button shows a colour other than its default.
    colours.Set(CUserColor::COLOR_BACKGROUND, RGB(0xFF, 0xFF, 0x00));
    CDlgColours dialog(&Frame(), colours);
    dialog.Show();
    SettleEvents();
    for (const CDlgColours::Button& b : CDlgColours::Buttons()) {
        auto* button = dynamic_cast<wxBitmapButton*>(dialog.FindWindow(b.id));
        ASSERT_NE(button, nullptr) << b.label;
        const wxImage face = button->GetBitmap().ConvertToImage();
        const COLORREF c = colours.Get(b.colour);
        // The centre pixel of each face must equal the colour it stands for, and the top-left
        // corner must be near black, its channels summing under 60.
        const int x = face.GetWidth() / 2, y = face.GetHeight() / 2;
        EXPECT_EQ(face.GetRed(x, y), GetRValue(c)) << b.label;
        EXPECT_EQ(face.GetGreen(x, y), GetGValue(c)) << b.label;
        EXPECT_EQ(face.GetBlue(x, y), GetBValue(c)) << b.label;
        EXPECT_LT(face.GetRed(0, 0) + face.GetGreen(0, 0) + face.GetBlue(0, 0), 60) << "a black frame";
    }
    SaveScreenshot(&dialog, wxS("dialog-colours-shown"));
    dialog.Hide();
}

TEST_F(ColoursAndNamesTest, ASheetRenamedThroughItsDialog)
{
    CTavrinMultiDoc& design = Current()->GetDesign();
    const wxString first = Sheet()->GetSheetName();
    // 32 is the longest name the field takes; 33 characters can only arrive when set from code.
    const wxString name32(wxS('x'), 32);
    {
        DialogAnswer<CDlgRenameSheet> answer([&](CDlgRenameSheet& dialog) {
            auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgRenameSheet::kNameId));
            EXPECT_EQ(field->GetValue(), first);
            // A name longer than the field takes, from an older file: shown
            // whole, refused with the message, the dialog stays.
            dialog.SetName(name32 + wxS("y"));
            EXPECT_EQ(field->GetValue(), name32 + wxS("y"));
            // Captures messages in place of showing them, so the refusal can be read without a
            // modal box.
            pelmar::MessageCapture messages;
            EXPECT_FALSE(dialog.Accept());
            EXPECT_EQ(messages.Messages().size(), 1u);
            if (!messages.Messages().empty()) {
                EXPECT_EQ(messages.Messages()[0].text, U("Введите не более 32 знаков."));
            }
            field->ChangeValue(U("Усилитель"));
            EXPECT_TRUE(dialog.Accept());
            return wxID_OK;
        });
        Command(ID_RENAME_SHEET);
    }
    EXPECT_EQ(design.GetCurrentSheet()->GetSheetName(), U("Усилитель"));
    EXPECT_TRUE(Current()->IsModified());
    {
        DialogAnswer<CDlgRenameSheet> answer([&](CDlgRenameSheet& dialog) {
            auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgRenameSheet::kNameId));
            field->ChangeValue(name32);
            EXPECT_TRUE(dialog.Accept());
            return wxID_OK;
        });
        Command(ID_RENAME_SHEET);
    }
    EXPECT_EQ(design.GetCurrentSheet()->GetSheetName(), name32);
    {
        // Cancelling after changing the field leaves the name as it was.
        DialogAnswer<CDlgRenameSheet> answer([&](CDlgRenameSheet& dialog) {
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgRenameSheet::kNameId))->ChangeValue(wxS("z"));
            return wxID_CANCEL;
        });
        Command(ID_RENAME_SHEET);
    }
    EXPECT_EQ(design.GetCurrentSheet()->GetSheetName(), name32);
}

TEST_F(ColoursAndNamesTest, TheNameAndFindFieldsTakeTheirLengths)
{
    {
        CDlgRenameSheet dialog(&Frame());
        auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgRenameSheet::kNameId));
        dialog.Show();
        field->SetFocus();
        SettleEvents();
        wxUIActionSimulator sim;
        // Typing 33 characters through the simulator checks the field's own limit, not only the
        // check in Accept.
        sim.Text(std::string(33, 'a').c_str());
        SettleEvents();
        EXPECT_EQ(field->GetValue(), wxString(wxS('a'), 32)) << "a 33rd character cannot be typed";
        dialog.Hide();
    }
    CDlgFindBox find(&Frame());
    auto* text = dynamic_cast<wxTextCtrl*>(find.FindWindow(CDlgFindBox::kTextId));
    find.Show();
    text->SetFocus();
    SettleEvents();
    // Seventy characters are typed, of which the find text keeps the first 63.
    const std::string seventy = std::string(60, 'r') + "1234567890";
    wxUIActionSimulator().Text(seventy.c_str());
    SettleEvents();
    EXPECT_EQ(find.GetText(), wxString(seventy.substr(0, 63)));
    find.Hide();
}

}  // namespace
