// Reference numbers end at the largest a reference is given (nine digits).
// Numbering that would pass it gives no part a number twice: the annotation
// dialog, filled in on the screen as a person fills it, refuses a start
// number from which it would, naming the field and the numbers allowed, and
// changes nothing; the numbering command and the click-to-number tool say
// that the prefix has no free number left and leave the references alone.
#include <gtest/gtest.h>

#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "DialogAnswer.h"
#include "DialogControls.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "app/dialogs/DlgAnnotateBox.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "netlist/DrawRefPainter.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"
#include "symbols/DrawMethod.h"

namespace {

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

class NumberingLimitTest : public ScratchSessionTest {
protected:
    void SetUp() override
    {
        ScratchSessionTest::SetUp();
        OpenExampleInFolder(wxS("amplifier.dsn"));
    }

    std::vector<CDrawMethod*> Symbols()
    {
        std::vector<CDrawMethod*> symbols;
        for (CTavrinDoc* sheet : Current()->GetDesign().GetSheets())
            for (CDrawingObject* object : sheet->GetObjects())
                if (object->GetKind() == KIND_SYMBOL || object->GetKind() == KIND_HIERARCHICAL_SYMBOL)
                    if (auto* symbol = dynamic_cast<CDrawMethod*>(object))
                        symbols.push_back(symbol);
        return symbols;
    }
    // Every symbol's shown reference (part letter included), part and place.
    using State = std::vector<std::tuple<std::string, int, double, double>>;
    State Snapshot()
    {
        State state;
        for (CDrawMethod* symbol : Symbols())
            state.emplace_back(Utf8(symbol->GetFieldText(0)), symbol->GetPart(), symbol->a.x, symbol->a.y);
        return state;
    }
    CDrawMethod* Find(const char* reference)
    {
        for (CDrawMethod* symbol : Symbols())
            if (symbol->GetReference() == wxString::FromUTF8(reference))
                return symbol;
        return nullptr;
    }

    // The dialog filled in on the screen: number, all references, all sheets,
    // the start number typed in; then the button pressed.
    static void Fill(CDlgAnnotateBox& dialog, const char* start)
    {
        for (int id : {CDlgAnnotateBox::ID_NUMBER, CDlgAnnotateBox::ID_SCOPE_ALL})
            if (!Control<wxRadioButton>(dialog, id)->GetValue())
                ClickScreen(ScreenCentre(*dialog.FindWindow(id)));
        if (!Control<wxCheckBox>(dialog, CDlgAnnotateBox::ID_ALL_SHEETS)->GetValue())
            ClickScreen(ScreenCentre(*dialog.FindWindow(CDlgAnnotateBox::ID_ALL_SHEETS)));
        auto* field = Control<wxTextCtrl>(dialog, CDlgAnnotateBox::ID_START_NUMBER);
        ClickScreen(ScreenCentre(*field));
        field->SelectAll();
        TypeText(start);
        EXPECT_TRUE(Control<wxRadioButton>(dialog, CDlgAnnotateBox::ID_FROM_START)->GetValue());
        EXPECT_TRUE(Control<wxRadioButton>(dialog, CDlgAnnotateBox::ID_SCOPE_ALL)->GetValue());
        EXPECT_TRUE(Control<wxCheckBox>(dialog, CDlgAnnotateBox::ID_ALL_SHEETS)->GetValue());
    }
    static void Press(CDlgAnnotateBox& dialog, int id) { ClickScreen(ScreenCentre(*dialog.FindWindow(id))); }

    // A real click on the middle of a symbol's body.
    void ClickOn(CDrawMethod* symbol)
    {
        const CDoublePoint middle((symbol->a.x + symbol->b.x) / 2, (symbol->a.y + symbol->b.y) / 2);
        View()->CenterOn(middle.x, middle.y);
        SettleEvents();
        wxUIActionSimulator sim;
        sim.MouseMove(SheetPointOnScreen(middle));
        SettleEvents();
        sim.MouseClick();
        SettleEvents();
    }
};

TEST_F(NumberingLimitTest, AStartNumberTheNumberingWouldPassIsRefusedAtItsField)
{
    const State before = Snapshot();
    const std::string field = "Номера, поле «Начать с номера»: ";
    const std::string range = field + "введите целое число от 0 до ";
    const std::string tooHigh = field + "с этого номера нумерация дойдёт до номеров больше 999999999. Задайте номер от 0 до ";
    // The start typed, the button pressed; the message shown ends in the
    // largest start allowed and a full stop: answers that number.
    const auto refusal = [&](const std::string& typed, int button, const std::string& message) {
        SCOPED_TRACE(typed);
        std::string highest;
        pelmar::MessageCapture messages;
        {
            DialogOnScreen<CDlgAnnotateBox> dialog([&](CDlgAnnotateBox& d) {
                Fill(d, typed.c_str());
                Press(d, button);
                ASSERT_EQ(messages.Messages().size(), 1u);
                const std::string text = Utf8(messages.Messages()[0].text);
                EXPECT_EQ(messages.Messages()[0].flags & 0xF0, MB_ICONINFORMATION);
                ASSERT_EQ(text.substr(0, message.size()), message);
                ASSERT_EQ(text.back(), '.');
                highest = text.substr(message.size(), text.size() - message.size() - 1);
                EXPECT_TRUE(d.IsModal()) << "the dialog stays open";
                EXPECT_EQ(wxWindow::FindFocus(), d.FindWindow(CDlgAnnotateBox::ID_START_NUMBER));
                Press(d, wxID_CANCEL);
            });
            Command(ID_REANNOTATE);
        }
        EXPECT_EQ(Snapshot(), before) << "nothing changed";
        EXPECT_FALSE(Current()->IsModified());
        EXPECT_EQ(highest.find_first_not_of("0123456789"), std::string::npos) << highest;
        return highest;
    };

    // Whether the start is beyond any reference number or beyond those from
    // which this design's numbering fits, the message gives the same range:
    // the one that holds for the design.
    const struct {
        const char* typed;
        const std::string& message;
    } cases[] = {
        {"2147483647", range}, {"1000000000", range}, {"-5", range}, {"12x", range},
        {"999999995", tooHigh}, {"999999999", tooHigh},
    };
    std::set<std::string> named;
    for (const auto& c : cases)
        named.insert(refusal(c.typed, wxID_OK, c.message));
    ASSERT_EQ(named.size(), 1u) << "every refusal names one range";
    const std::string highest = *named.begin();
    ASSERT_FALSE(highest.empty());
    const long start = std::stol(highest);
    EXPECT_LT(start, 999999995);
    // The range is the whole of it: one above its end is refused.
    EXPECT_EQ(refusal(std::to_string(start + 1), wxID_OK, tooHigh), highest);
    // The click-to-number tool numbers one symbol a click: any number up to
    // the largest is a start it takes.
    EXPECT_EQ(refusal("2147483647", CDlgAnnotateBox::ID_MOUSE_NUMBERING, range), "999999999");

    // The highest start the messages name is taken, and the numbers then end
    // at the largest without any number given twice.
    {
        pelmar::MessageCapture messages;
        DialogOnScreen<CDlgAnnotateBox> dialog([&](CDlgAnnotateBox& d) {
            Fill(d, highest.c_str());
            Press(d, wxID_OK);
            EXPECT_TRUE(messages.Messages().empty());
            EXPECT_FALSE(d.IsModal()) << "OK took the start number";
        });
        Command(ID_REANNOTATE);
    }
    std::map<std::string, std::set<std::string>> shown;  // by prefix
    int largest = 0;
    for (CDrawMethod* symbol : Symbols()) {
        if (symbol->IsUndefined())
            continue;
        const std::string prefix = Utf8(symbol->GetSymbol()->m_reference);
        EXPECT_TRUE(shown[prefix].insert(Utf8(symbol->GetFieldText(0))).second)
            << Utf8(symbol->GetFieldText(0)) << " given twice";
        EXPECT_GE(symbol->GetReferenceNumber(), start) << Utf8(symbol->GetFieldText(0));
        largest = std::max(largest, symbol->GetReferenceNumber());
    }
    EXPECT_EQ(largest, CDrawMethod::kMaxReferenceNumber);
    EXPECT_TRUE(Current()->IsModified());
}

// A prefix whose numbers are used up to the largest: the numbering command,
// the dialog's default numbering and the click-to-number tool say so, and no
// second part gets the largest number.
TEST_F(NumberingLimitTest, APrefixWithoutAFreeNumberIsReportedAndNumberedByNoRoad)
{
    CDrawMethod* r1 = Find("R1");
    CDrawMethod* r2 = Find("R2");
    ASSERT_TRUE(r1 && r2);
    r1->GetFields().front().value = wxS("R999999999");
    r2->GetFields().front().value = wxS("R?");
    Current()->GetDesign().Modify(false);
    const State before = Snapshot();
    const std::string noNumber = "Для обозначения R? нет свободного номера до 999999999: нумерация не выполнена.";

    {
        pelmar::MessageCapture messages;
        Command(ID_NUMBER_ELEMENTS);  // Правка > Пронумеровать элементы схемы
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(Utf8(messages.Messages()[0].text), noNumber);
        EXPECT_EQ(messages.Messages()[0].flags & 0xF0, MB_ICONWARNING);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(Current()->IsModified());
    }
    {
        pelmar::MessageCapture messages;
        DialogOnScreen<CDlgAnnotateBox> dialog([&](CDlgAnnotateBox& d) {
            for (int id : {CDlgAnnotateBox::ID_NUMBER, CDlgAnnotateBox::ID_SCOPE_UNNUMBERED,
                           CDlgAnnotateBox::ID_DEFAULT_NUMBERING})
                if (!Control<wxRadioButton>(d, id)->GetValue())
                    Press(d, id);
            Press(d, wxID_OK);
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(Utf8(messages.Messages()[0].text), noNumber);
            EXPECT_TRUE(d.IsModal());
            Press(d, wxID_CANCEL);
        });
        Command(ID_REANNOTATE);
        EXPECT_EQ(Snapshot(), before);
    }
    {
        // The tool from the dialog's button, then a real click on R?.
        DialogOnScreen<CDlgAnnotateBox> dialog([&](CDlgAnnotateBox& d) {
            auto* field = Control<wxTextCtrl>(d, CDlgAnnotateBox::ID_START_NUMBER);
            ClickScreen(ScreenCentre(*field));
            field->SelectAll();
            TypeText("1");
            Press(d, CDlgAnnotateBox::ID_MOUSE_NUMBERING);
        });
        Command(ID_REANNOTATE);
        ASSERT_NE(dynamic_cast<CDrawRefPainter*>(Sheet()->GetTool()), nullptr);
        pelmar::MessageCapture messages;
        ClickOn(r2);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(Utf8(messages.Messages()[0].text), noNumber);
        EXPECT_EQ(Utf8(r2->GetReference()), "R?");
        EXPECT_EQ(Utf8(r1->GetReference()), "R999999999");
    }
}

}  // namespace
