/*
 * Builds the four name panels and moves values both ways between their controls and the attached
 * object. Each constructor lays out its controls with sizers and binds its text, radio and check
 * events to OnChange. Fill reads the object, found by dynamic_cast of GetObject, into the
 * controls, and FocusName puts the name back in its field and focuses it. OnChange, once
 * BeginChange agrees, hands the control values to one name_properties or pin_properties setter,
 * while the font and colour buttons, and the pin's two lists, write to the object outside that
 * path.
 */
#include "app/widgets/EditDlgTextEdit.h"
#include "platform/StringTable.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/widgets/AcceleratorFilter.h"
#include "app/widgets/PickColor.h"
#include "objects/DrawLabel.h"
#include "objects/DrawPower.h"
#include "objects/DrawText.h"
#include "objects/EditorServices.h"
#include "objects/NameProperties.h"
#include "objects/TavrinDoc.h"
#include "symbols/DrawPin.h"
#include "symbols/PinProperties.h"

namespace np = name_properties;
namespace pp = pin_properties;

namespace {

// Looks up a label in the program's string table by its id.
wxString T(unsigned id) { return pelmar::LoadResourceString(id); }

// Table ids of the panels' labels.
constexpr unsigned kReferenceText = 3701;
constexpr unsigned kUpText = 3702;
constexpr unsigned kDownText = 3703;
constexpr unsigned kLeftText = 3704;
constexpr unsigned kRightText = 3705;
constexpr unsigned kFontText = 3717;
constexpr unsigned kColourText = 3718;
constexpr unsigned kPlainRightText = 3719;
constexpr unsigned kPlainUpText = 3720;
constexpr unsigned kPlainDownText = 3721;
constexpr unsigned kPlainLeftText = 3722;
constexpr unsigned kTextStyleText = 3723;
constexpr unsigned kInputStyleText = 3724;
constexpr unsigned kOutputStyleText = 3725;
// The in-out id stands apart from its neighbours, but a radio button's index comes from its place
// in the list given to AddRadioRow, not from its id.
constexpr unsigned kInOutStyleText = 3747;
constexpr unsigned kNodeNumberText = 3726;
constexpr unsigned kChassisText = 3727;
constexpr unsigned kCircleText = 3728;
constexpr unsigned kWaveText = 3729;
constexpr unsigned kArrowText = 3730;
constexpr unsigned kGroundText = 3731;
constexpr unsigned kNameText = 3732;
constexpr unsigned kCentredText = 3733;
constexpr unsigned kLengthText = 3734;
constexpr unsigned kShapeText = 3735;
constexpr unsigned kOffsetText = 3736;
constexpr unsigned kFunctionText = 3737;


// A one-line field that also sends Enter as an event and takes at most 253 characters from the
// user.
wxTextCtrl* NameField(wxWindow* panel, int id)
{
    auto* field = new wxTextCtrl(panel, id, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    field->SetMaxLength(253);
    return field;
}

// Radio buttons of one group, in a row.
void AddRadioRow(wxWindow* panel, wxSizer* row, wxRadioButton** buttons, int firstId,
                 std::initializer_list<unsigned> texts, int gap)
{
    // Button i gets id firstId + i, so a row's ids run on from firstId in the order of texts. Only
    // the first button carries wxRB_GROUP, which makes the row one exclusive group and closes the
    // row before it. buttons must have a slot for each text, for example four for the label
    // directions.
    int i = 0;
    for (unsigned text : texts) {
        buttons[i] = new wxRadioButton(panel, firstId + i, T(text), wxDefaultPosition, wxDefaultSize,
                                       i == 0 ? wxRB_GROUP : 0);
        row->Add(buttons[i], 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, gap);
        ++i;
    }
}

// Returns the position of the first checked button, or 0 when none is checked, so an unchecked row
// reads as its first choice.
int CheckedIndex(wxRadioButton* const* buttons, int count)
{
    for (int i = 0; i < count; ++i)
        if (buttons[i]->GetValue())
            return i;
    return 0;
}

// "Шрифт": the font of the sheet's slot for the object's kind, which the
// object then takes (also when the dialog was cancelled).
void ChooseKindFont(CTavrinDoc* sheet, CDrawingObject& object)
{
    // Without an application or a top window no font dialog is shown and the slot keeps its font,
    // but the object still takes its kind's style below.
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (sheet && main) {
        wxClientDC dc(main);
        // The font is chosen through the sheet's options for the slot of the object's kind. The
        // lambda only routes the dialog to the editor services' ChooseFont, with the top window as
        // owner and a device context on it.
        sheet->GetOptions().ChooseSlotFont(object.GetKind(), &dc, main, [](wxWindow* owner, wxDC* context, LOGFONT& font) {
            return CEditorServices::Get().ChooseFont(owner, context, font);
        });
    }
    np::TakeKindStyle(object);
}

// The font and colour buttons of the text and label panels.
template <typename Object>
void AddFontAndColour(CEditDlg* panel, wxSizer* row, int gap, Object* (*object)(CEditDlg*))
{
    // The fixed ids 1022 and 1014 match ID_FONT and ID_COLOUR of the text and label panels.
    auto* font = new wxButton(panel, 1022, T(kFontText));
    auto* colour = new wxButton(panel, 1014, T(kColourText));
    row->Add(font, 0, wxRIGHT, gap);
    row->Add(colour, 0);
    // The getter runs at each click, not once here, so a button acts on whatever object the panel
    // holds at that moment. It does nothing when the panel holds none or holds one of another
    // type.
    font->Bind(wxEVT_BUTTON, [panel, object](wxCommandEvent&) {
        SetAcceleratorsFirst(false);
        if (Object* o = object(panel))
            ChooseKindFont(panel->GetSheet(), *o);
    });
    colour->Bind(wxEVT_BUTTON, [panel, object](wxCommandEvent&) {
        SetAcceleratorsFirst(false);
        if (Object* o = object(panel)) {
            // The picker starts from the object's own colour, and only a confirmed pick is written
            // back through np::SetColour.
            COLORREF c = o->GetColour();
            if (PickColor(c))
                np::SetColour(*o, c);
        }
    });
}

}  // namespace

// ---- text and bus names ----------------------------------------------------------

CEditDlgTextEdit::CEditDlgTextEdit(CEditPanelHost* window, wxSize size) : CEditDlg(window, EditPanel::TextEdit, size)
{
    // This one gap, taken from the x of Dlu(2, 2), spaces every control of the panel.
    const int gap = Dlu(2, 2).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The caption starts as "Text", and Fill switches it to "Bus Label Name" when the object is a
    // bus name.
    m_caption = new wxStaticText(this, ID_CAPTION, wxS("Text"));
    m_text = NameField(this, ID_TEXT);
    top->Add(m_caption, 0, wxLEFT | wxRIGHT | wxTOP, gap);
    top->Add(m_text, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Right starts the group and stands for horizontal. Up is the only other button, so the pair
    // carries the one bool that np::SetText takes.
    m_right = new wxRadioButton(this, ID_RIGHT, T(kPlainRightText), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_up = new wxRadioButton(this, ID_UP, T(kPlainUpText));
    row->Add(m_right, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, gap);
    row->Add(m_up, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, gap);
    // The stretch spacer pushes the font and colour buttons to the right end of the row.
    row->AddStretchSpacer();
    // The captureless lambda converts to the plain function pointer that AddFontAndColour takes.
    // Its static_cast holds because the panel passed in is this CEditDlgTextEdit.
    AddFontAndColour<CDrawText>(this, row, gap, [](CEditDlg* p) { return static_cast<CEditDlgTextEdit*>(p)->GetText(); });
    top->Add(row, 0, wxEXPAND | wxALL, gap);
    SetSizer(top);
    FitContents();
    // The text field and both direction buttons all write through OnChange, so any one edit sends
    // the whole set: the text and whether right is checked.
    m_text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChange(); });
    m_right->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
    m_up->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
}

// Null when the attached object is not a CDrawText; every caller checks for that.
CDrawText* CEditDlgTextEdit::GetText() const { return dynamic_cast<CDrawText*>(GetObject()); }

void CEditDlgTextEdit::Fill()
{
    CDrawText* text = GetText();
    if (!text)
        return;
    ShowText(m_text, text->GetText());
    // Bus names share this panel with text, and only the caption tells them apart. The label is
    // set only when it differs, so refilling leaves an unchanged caption alone.
    const wxString caption = text->GetKind() == KIND_BUSNAME ? wxS("Bus Label Name") : wxS("Text");
    if (m_caption->GetLabel() != caption)
        m_caption->SetLabel(caption);
    // Any text that is not horizontal shows as up, since the panel offers only these two
    // directions.
    ShowChecked(np::IsHorizontal(*text) ? m_right : m_up);
}

bool CEditDlgTextEdit::FocusName()
{
    CDrawText* text = GetText();
    if (!text)
        return false;
    {
        // The reload runs inside a Loading scope that ends before the field takes focus.
        Loading loading(*this);
        m_text->ChangeValue(text->GetText());
    }
    FocusField(m_text);
    return true;
}

void CEditDlgTextEdit::OnChange()
{
    // Nothing is written when BeginChange refuses or no text is attached; GetText is looked up
    // again for the write.
    if (!BeginChange() || !GetText())
        return;
    np::SetText(*GetText(), m_text->GetValue(), m_right->GetValue());
}

// ---- net labels ----------------------------------------------------------------------

CEditDlgLabelEdit::CEditDlgLabelEdit(CEditPanelHost* window, wxSize size) : CEditDlg(window, EditPanel::LabelEdit, size)
{
    const int gap = Dlu(2, 2).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_text = NameField(this, ID_TEXT);
    top->Add(m_text, 0, wxEXPAND | wxALL, gap);
    auto* directions = new wxBoxSizer(wxHORIZONTAL);
    // Directions run up, down, left, right from ID_UP, so an index 0 to 3 in m_direction is the
    // direction value that Fill shows and OnChange sends.
    AddRadioRow(this, directions, m_direction, ID_UP, {kPlainUpText, kPlainDownText, kPlainLeftText, kPlainRightText}, gap);
    top->Add(directions, 0, wxLEFT | wxRIGHT, gap);
    auto* styles = new wxBoxSizer(wxHORIZONTAL);
    // Styles run text, input, output, in-out, and a button's index is the label's style value.
    AddRadioRow(this, styles, m_style, ID_TEXT_STYLE, {kTextStyleText, kInputStyleText, kOutputStyleText, kInOutStyleText}, gap);
    top->Add(styles, 0, wxLEFT | wxRIGHT | wxTOP, gap);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    AddFontAndColour<CDrawLabel>(this, buttons, gap,
                                 [](CEditDlg* p) { return static_cast<CEditDlgLabelEdit*>(p)->GetNetLabel(); });
    top->Add(buttons, 0, wxALL, gap);
    SetSizer(top);
    FitContents();
    m_text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChange(); });
    // Both rows hold exactly four buttons, so one loop binds every direction and style.
    for (int i = 0; i < 4; ++i) {
        m_direction[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
        m_style[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
    }
}

CDrawLabel* CEditDlgLabelEdit::GetNetLabel() const { return dynamic_cast<CDrawLabel*>(GetObject()); }

void CEditDlgLabelEdit::Fill()
{
    CDrawLabel* label = GetNetLabel();
    if (!label)
        return;
    ShowText(m_text, label->GetText());
    // Masking with 3 keeps the index within the four buttons; for example, a direction of 5 gives
    // 5 & 3 = 1 and shows as down.
    ShowChecked(m_direction[label->GetDirection() & 3]);
    ShowChecked(m_style[label->GetStyle() & 3]);
}

bool CEditDlgLabelEdit::FocusName()
{
    CDrawLabel* label = GetNetLabel();
    if (!label)
        return false;
    {
        Loading loading(*this);
        m_text->ChangeValue(label->GetText());
    }
    FocusField(m_text);
    return true;
}

void CEditDlgLabelEdit::OnChange()
{
    if (!BeginChange() || !GetNetLabel())
        return;
    // Text, direction and style are written together, each radio row read as its checked index.
    np::SetLabel(*GetNetLabel(), m_text->GetValue(), CheckedIndex(m_direction, 4), CheckedIndex(m_style, 4));
}

// ---- power symbols -------------------------------------------------------------------

CEditDlgPowerEdit::CEditDlgPowerEdit(CEditPanelHost* window, wxSize size) : CEditDlg(window, EditPanel::PowerEdit, size)
{
    const int gap = Dlu(2, 2).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    m_name = NameField(this, ID_NAME);
    // The caption stands left of the field, and the field takes the rest of the row.
    nameRow->Add(new wxStaticText(this, wxID_ANY, T(kNodeNumberText)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    nameRow->Add(m_name, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(nameRow, 0, wxEXPAND | wxALL, gap);
    auto* directions = new wxBoxSizer(wxHORIZONTAL);
    AddRadioRow(this, directions, m_direction, ID_UP, {kUpText, kDownText, kLeftText, kRightText}, gap);
    top->Add(directions, 0, wxLEFT | wxRIGHT, gap);
    auto* shapes = new wxBoxSizer(wxHORIZONTAL);
    // The five shapes take ids ID_SHAPE to ID_SHAPE + 4, one for each slot of m_shape.
    AddRadioRow(this, shapes, m_shape, ID_SHAPE, {kChassisText, kCircleText, kWaveText, kArrowText, kGroundText}, gap);
    top->Add(shapes, 0, wxLEFT | wxRIGHT | wxTOP, gap);
    SetSizer(top);
    FitContents();
    m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChange(); });
    for (wxRadioButton* b : m_direction)
        b->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
    for (wxRadioButton* b : m_shape)
        b->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
}

CDrawPower* CEditDlgPowerEdit::GetPower() const { return dynamic_cast<CDrawPower*>(GetObject()); }

void CEditDlgPowerEdit::Fill()
{
    CDrawPower* power = GetPower();
    if (!power)
        return;
    ShowText(m_name, power->GetText());
    ShowChecked(m_direction[power->GetDirection() & 3]);
    const int shape = power->GetShape();
    // A shape outside 0 to 4 shows as the first button. There is no mask here, so a shape of 7
    // does not wrap around the way a direction does.
    ShowChecked(m_shape[shape >= 0 && shape < 5 ? shape : 0]);
}

bool CEditDlgPowerEdit::FocusName()
{
    if (!GetPower())
        return false;
    // The name is not loaded again: the field already holds it.
    FocusField(m_name);
    return true;
}

void CEditDlgPowerEdit::OnChange()
{
    if (!BeginChange() || !GetPower())
        return;
    // An unchecked shape row sends 0, as CheckedIndex reads it.
    np::SetPower(*GetPower(), m_name->GetValue(), CheckedIndex(m_direction, 4), CheckedIndex(m_shape, 5));
}

// ---- pins ----------------------------------------------------------------------------

CEditDlgPinEdit::CEditDlgPinEdit(CEditPanelHost* window, wxSize size) : CEditDlg(window, EditPanel::PinEdit, size)
{
    const int gap = Dlu(2, 2).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The grid has two rows of three: show-name box, name field and centred box, then show-number
    // box, number field and an empty cell. Column 1, the fields, takes the spare width.
    auto* names = new wxFlexGridSizer(2, 3, gap, gap);
    names->AddGrowableCol(1);
    m_showName = new wxCheckBox(this, ID_SHOW_NAME, T(kNameText));
    m_name = NameField(this, ID_NAME);
    m_centred = new wxCheckBox(this, ID_CENTRED, T(kCentredText));
    m_showNumber = new wxCheckBox(this, ID_SHOW_NUMBER, T(kReferenceText));
    m_number = NameField(this, ID_NUMBER);
    names->Add(m_showName, 0, wxALIGN_CENTER_VERTICAL);
    names->Add(m_name, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    names->Add(m_centred, 0, wxALIGN_CENTER_VERTICAL);
    names->Add(m_showNumber, 0, wxALIGN_CENTER_VERTICAL);
    names->Add(m_number, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    names->AddSpacer(0);
    top->Add(names, 0, wxEXPAND | wxALL, gap);
    auto* directions = new wxBoxSizer(wxHORIZONTAL);
    AddRadioRow(this, directions, m_direction, ID_UP, {kUpText, kDownText, kLeftText, kRightText}, gap);
    top->Add(directions, 0, wxLEFT | wxRIGHT, gap);

    // A list position is the value stored on the pin: the handlers below write the selected index,
    // and Fill selects the pin's value. Each list has seven entries, so Fill shows no selection
    // for a value of 7 or more.
    const wxString shapes[] = {wxS("Normal"), wxS("Dot"),   wxS("Clock"), wxS("Dot Clock"),
                               wxS("Power"),  wxS("Hidden"), wxS("Cross")};
    const wxString types[] = {wxS("Input"),   wxS("Output"),       wxS("Tristate"),     wxS("Open Collector"),
                              wxS("Passive"), wxS("Input/Output"), wxS("Not Connected")};
    m_shape = new wxChoice(this, ID_SHAPE, wxDefaultPosition, wxDefaultSize, 7, shapes);
    m_type = new wxChoice(this, ID_TYPE, wxDefaultPosition, wxDefaultSize, 7, types);
    // The length and offset fields are as wide as Dlu(22, 1).x and keep the default height.
    const wxSize number(Dlu(22, 1).x, -1);
    m_length = new wxTextCtrl(this, ID_LENGTH, wxString(), wxDefaultPosition, number, wxTE_PROCESS_ENTER);
    m_numberPos = new wxTextCtrl(this, ID_NUMBER_POS, wxString(), wxDefaultPosition, number, wxTE_PROCESS_ENTER);
    // The grid has two rows of label and control, twice in each row. Column 3, the shape and
    // function lists, takes the spare width.
    auto* values = new wxFlexGridSizer(2, 4, gap, gap);
    values->AddGrowableCol(3);
    values->Add(new wxStaticText(this, wxID_ANY, T(kLengthText)), 0, wxALIGN_CENTER_VERTICAL);
    values->Add(m_length, 0, wxALIGN_CENTER_VERTICAL);
    values->Add(new wxStaticText(this, wxID_ANY, T(kShapeText)), 0, wxALIGN_CENTER_VERTICAL);
    values->Add(m_shape, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    values->Add(new wxStaticText(this, wxID_ANY, T(kOffsetText)), 0, wxALIGN_CENTER_VERTICAL);
    values->Add(m_numberPos, 0, wxALIGN_CENTER_VERTICAL);
    values->Add(new wxStaticText(this, wxID_ANY, T(kFunctionText)), 0, wxALIGN_CENTER_VERTICAL);
    values->Add(m_type, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    top->Add(values, 0, wxEXPAND | wxALL, gap);
    SetSizer(top);
    FitContents();

    for (wxTextCtrl* field : {m_name, m_number, m_length, m_numberPos})
        field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChange(); });
    // Length and offset also go to FollowTyping, in addition to the OnChange binding above.
    FollowTyping(m_length);
    FollowTyping(m_numberPos);
    for (wxCheckBox* box : {m_showName, m_showNumber, m_centred})
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnChange(); });
    for (wxRadioButton* b : m_direction)
        b->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChange(); });
    // Choosing from the program does not notify: these need no loading guard.
    m_shape->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // Shape and type are written on their own as the selected index, apart from the values
        // that OnChange sends.
        if (CDrawPin* pin = GetPin())
            pp::SetShape(*pin, m_shape->GetSelection());
    });
    m_type->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (CDrawPin* pin = GetPin())
            pp::SetElectricalType(*pin, m_type->GetSelection());
    });
}

CDrawPin* CEditDlgPinEdit::GetPin() const { return dynamic_cast<CDrawPin*>(GetObject()); }

void CEditDlgPinEdit::Fill()
{
    CDrawPin* pin = GetPin();
    if (!pin)
        return;
    // pp::Read gathers the shown values into one CPinPanelValues, the same struct that OnChange
    // fills for pp::Apply.
    const CPinPanelValues v = pp::Read(*pin);
    // The number and its show box are enabled only when pp::IsNumberEditable allows, but OnChange
    // reads them either way.
    const bool numbered = pp::IsNumberEditable(*pin);
    m_number->Enable(numbered);
    m_showNumber->Enable(numbered);
    ShowText(m_name, v.name);
    ShowText(m_number, v.number);
    // The field's current text is read for pp::LengthStandsFor before ShowTypedText runs, so the
    // check sees the text as it was before the refresh.
    ShowTypedText(m_length, v.length, pp::LengthStandsFor(*pin, m_length->GetValue()));
    ShowTypedText(m_numberPos, v.numberPos, pp::NumberPosStandsFor(*pin, m_numberPos->GetValue()));
    // The index is not masked, so v.direction has to stay within 0 to 3.
    ShowChecked(m_direction[v.direction]);
    // A value of 7 or more clears the list with wxNOT_FOUND rather than pointing past its seven
    // entries.
    ShowSelection(*m_shape, pin->GetShape() < 7 ? pin->GetShape() : wxNOT_FOUND);
    ShowSelection(*m_type, pin->GetElectricalType() < 7 ? pin->GetElectricalType() : wxNOT_FOUND);
    ShowChecked(m_showName, v.showName);
    ShowChecked(m_showNumber, v.showNumber);
    ShowChecked(m_centred, v.centredName);
}

bool CEditDlgPinEdit::FocusName()
{
    CDrawPin* pin = GetPin();
    if (!pin)
        return false;
    {
        // The pin tool has advanced the name and number.
        Loading loading(*this);
        m_name->ChangeValue(pin->GetPinName());
        m_number->ChangeValue(pin->GetNumber());
    }
    FocusField(m_name);
    return true;
}

void CEditDlgPinEdit::OnChange()
{
    if (!BeginChange() || !GetPin())
        return;
    // Shape and electrical type are not part of this set, because their lists write them on their
    // own.
    CPinPanelValues v;
    v.name = m_name->GetValue();
    v.number = m_number->GetValue();
    v.showName = m_showName->GetValue();
    v.showNumber = m_showNumber->GetValue();
    v.centredName = m_centred->GetValue();
    v.direction = CheckedIndex(m_direction, 4);
    v.length = m_length->GetValue();
    v.numberPos = m_numberPos->GetValue();
    // The whole set is applied at once, so a keystroke in any field sends every value again.
    pp::Apply(*GetPin(), v);
}
