/*
 * Edits a placed symbol: its reference and whether it shows, its rotation and mirroring, scaling,
 * and the list of its parameters. For a symbol that is not a sub-circuit it also edits the part
 * letter and the power-pin switch. A sub-circuit symbol gets a file button instead. Each control
 * handler writes one group of properties to the symbol through method_properties. The parameter
 * list is a report list whose item data holds each row's field index. Mouse presses and focus
 * changes on the list are handled later, through CallAfter. ClickList then picks the row and
 * column under the pointer: the name and value columns open a text editor laid over the cell, and
 * the shown column toggles at once. FinishCellEdit writes the editor's text to the field and
 * discards the editor. A new click, Enter, loss of focus, adding, removing or refilling all end
 * the edit in progress first.
 */
#include "app/panels/EditDlgMethodEdit.h"
#include "platform/StringTable.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "objects/PropertyChange.h"
#include "platform/ResourceMessage.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/DrawMethod.h"

namespace mp = method_properties;

namespace {

constexpr unsigned kMessageNotALetter = 1011;
constexpr unsigned kMessageTooLarge = 1013;
// The length cap for text shown in a cell, which is also the cell editor's maximum length.
constexpr int kCellTextLimit = 255;
// A press on the list this long before its focus arrived brought the focus
// (the window manager may activate the window for the press a little later).
constexpr long kPressBringsFocusMs = 500;

using pelmar::T;

// Table ids of the panel's labels.
constexpr unsigned kMirrorText = 3706;
constexpr unsigned kScaleText = 3707;
constexpr unsigned kShowPowerText = 3708;
constexpr unsigned kParameterColumn = 3709;
constexpr unsigned kShownColumn = 3710;
constexpr unsigned kValueColumn = 3711;
constexpr unsigned kAddText = 3712;
constexpr unsigned kAddParameterText = 3713;
constexpr unsigned kRemoveText = 3714;
constexpr unsigned kRemoveParameterText = 3715;
constexpr unsigned kSchematicText = 3716;
constexpr unsigned kShownYesText = 3771;
constexpr unsigned kShownNoText = 3772;


wxString ShownText(bool shown) { return T(shown ? kShownYesText : kShownNoText); }

// The edit may end inside one of the editor's own events (Enter, losing the
// focus): it goes once they are handled.
void DiscardEditor(wxTextCtrl* editor)
{
    // Hiding at once makes the editor vanish now, even when its deletion is put off until the
    // application deletes scheduled windows.
    editor->Hide();
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(editor);
    else
        editor->Destroy();
}

}  // namespace

CEditDlgMethodEdit::CEditDlgMethodEdit(CEditPanelHost* window, EditPanel which, wxSize size)
    : CEditDlg(window, which, size)
{
    BuildControls();
}

void CEditDlgMethodEdit::BuildControls()
{
    // Sub-circuit symbols get no part-letter field and no power checkbox, but do get the file
    // button, so every later use of m_part and m_showPower checks for null.
    const bool sub = IsSubCircuit();
    const int gap = Dlu(2, 2).x;
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* reference = new wxBoxSizer(wxHORIZONTAL);
    m_showReference = new wxCheckBox(this, ID_SHOW_REFERENCE, T(direction_text::kReference));
    m_reference = new wxTextCtrl(this, ID_REFERENCE, wxString(), wxDefaultPosition, wxSize(Dlu(30, 1).x, -1),
                                 wxTE_PROCESS_ENTER);
    m_reference->SetMaxLength(253);
    reference->Add(m_showReference, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    reference->Add(m_reference, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(reference, 0, wxEXPAND | wxALL, gap);

    auto* turns = new wxBoxSizer(wxHORIZONTAL);
    const unsigned names[4] = {direction_text::kUp, direction_text::kDown, direction_text::kLeft,
                               direction_text::kRight};
    for (int i = 0; i < 4; ++i) {
        m_rotation[i] = new wxRadioButton(this, ID_ROTATE_UP + i, T(names[i]), wxDefaultPosition, wxDefaultSize,
                                          i == 0 ? wxRB_GROUP : 0);
        turns->Add(m_rotation[i], 0, wxRIGHT, gap);
    }
    top->Add(turns, 0, wxLEFT | wxRIGHT, gap);

    auto* switches = new wxBoxSizer(wxHORIZONTAL);
    m_mirror = new wxCheckBox(this, ID_MIRROR, T(kMirrorText));
    m_canScale = new wxCheckBox(this, ID_CAN_SCALE, T(kScaleText));
    switches->Add(m_mirror, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * gap);
    switches->Add(m_canScale, 0, wxALIGN_CENTER_VERTICAL);
    if (!sub) {
        // The part of the package, one letter.
        switches->AddStretchSpacer();
        m_part = new wxTextCtrl(this, ID_PART, wxString(), wxDefaultPosition, wxSize(Dlu(20, 1).x, -1),
                                wxTE_PROCESS_ENTER);
        m_part->SetMaxLength(253);
        switches->Add(m_part, 0, wxALIGN_CENTER_VERTICAL);
    }
    top->Add(switches, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    if (!sub) {
        m_showPower = new wxCheckBox(this, ID_SHOW_POWER, T(kShowPowerText));
        top->Add(m_showPower, 0, wxLEFT | wxRIGHT | wxTOP, gap);
    }
    top->AddSpacer(gap);

    // Single selection lets a click name exactly one row, and that row is what Remove and the cell
    // editor act on.
    m_list = new wxListCtrl(this, ID_PARAMETERS, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER | wxBORDER_SUNKEN);
    m_list->InsertColumn(0, T(kParameterColumn), wxLIST_FORMAT_LEFT, kNameColumnWidth);
    m_list->InsertColumn(1, T(kShownColumn), wxLIST_FORMAT_LEFT, kShownColumnWidth);
    m_list->InsertColumn(2, T(kValueColumn), wxLIST_FORMAT_LEFT, kValueColumnWidth);
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, gap);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* add = new wxButton(this, ID_ADD, T(sub ? kAddText : kAddParameterText));
    m_remove = new wxButton(this, ID_REMOVE, T(sub ? kRemoveText : kRemoveParameterText));
    buttons->Add(add, 0, wxRIGHT, gap);
    buttons->Add(m_remove, 0, wxRIGHT, gap);
    if (sub)
        buttons->Add(new wxButton(this, ID_FILE, T(kSchematicText)), 0);
    top->Add(buttons, 0, wxALL, gap);
    SetSizer(top);
    FitContents();
    // Remove stays disabled until a click lands on a row whose parameter belongs to the symbol
    // itself.
    m_remove->Disable();

    for (int i = 0; i < 4; ++i)
        m_rotation[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnOrientation(); });
    m_mirror->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnOrientation(); });
    m_reference->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnReference(); });
    m_showReference->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnReference(); });
    m_canScale->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnReference(); });
    if (m_part) {
        m_part->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnPartLetter(); });
        FollowTyping(m_part);
    }
    if (m_showPower)
        m_showPower->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnShowPower(); });
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    if (sub)
        FindWindow(ID_FILE)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFile(); });

    // A click on a row (its rows window gets the mouse) acts on the cell under
    // it once the press is handled, which focuses the list: an editor opened
    // later keeps the focus. A second click soon after is a click too.
    wxWindow* rows = m_list->GetMainWindowOfCompositeControl();
    // The press time is recorded so that the focus handler below can tell a focus brought by this
    // press apart. The screen position is taken now, because the pointer may have moved by the
    // time the deferred call runs.
    auto click = [this](wxMouseEvent&) {
        const wxPoint at = wxGetMousePosition();
        m_lastPress = wxGetLocalTimeMillis();
        CallAfter([this, at] { ClickList(at); });
    };
    rows->Bind(wxEVT_LEFT_DOWN, click);
    rows->Bind(wxEVT_LEFT_DCLICK, click);
    // The list taking the keyboard focus acts as a click where the mouse is
    // then. Not when a press on it brought the focus: that press acts itself.
    rows->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        const wxPoint at = wxGetMousePosition();
        CallAfter([this, at] {
            // Example: a press at time t and the focus arriving at t+120 ms gives 120 < 500, so
            // only the press acts. When the focus arrives by keyboard three seconds after the last
            // press, it acts as a click at the mouse position.
            if ((wxGetLocalTimeMillis() - m_lastPress).GetValue() >= kPressBringsFocusMs)
                ClickList(at);
        });
    });
}

CDrawMethod* CEditDlgMethodEdit::GetSymbol() const { return dynamic_cast<CDrawMethod*>(GetObject()); }

void CEditDlgMethodEdit::Fill()
{
    CDrawMethod* symbol = GetSymbol();
    if (!symbol)
        return;
    if (m_part)
        ShowTypedText(m_part, mp::PartLetter(*symbol), mp::PartLetterStandsFor(*symbol, m_part->GetValue()));
    ShowChecked(m_rotation[mp::GetRotation(*symbol)]);
    ShowChecked(m_mirror, mp::IsMirrored(*symbol));
    const auto& fields = symbol->GetFields();
    // The reference is field 0. A symbol with no fields shows an unticked box and empty text.
    ShowChecked(m_showReference, !fields.empty() && fields[0].show != 0);
    ShowChecked(m_canScale, symbol->CanScale());
    if (m_showPower)
        ShowChecked(m_showPower, symbol->ShowsPower());
    ShowText(m_reference, fields.empty() ? wxString() : fields[0].value);
    // On a refill, the list is updated in place so that the selection and an open cell edit
    // survive. Otherwise it is rebuilt from scratch, which drops any edit.
    if (IsRefilling())
        ShowParameterList();
    else
        FillParameterList();
}

void CEditDlgMethodEdit::ShowParameterList()
{
    CDrawMethod* symbol = GetSymbol();
    if (!symbol)
        return;
    const std::vector<CMethodParameterRow> rows = mp::ListParameters(*symbol);
    // The rows match only if their count is the same and each row holds the same field index, in
    // order. For example, the fields 0, 2, 3 against the fields 0, 3 forces a full rebuild.
    bool sameRows = static_cast<long>(rows.size()) == m_list->GetItemCount();
    for (long row = 0; sameRows && row < m_list->GetItemCount(); ++row)
        sameRows = FieldOfRow(row) == rows[row].field;
    // Other fields: the list again from the start.
    if (!sameRows) {
        FillParameterList();
        return;
    }
    // The same fields: only changed cells, the selection and a cell edit kept.
    auto show = [this](long row, int column, const wxString& text) {
        if (m_list->GetItemText(row, column) != text)
            m_list->SetItem(row, column, text);
    };
    for (long row = 0; row < m_list->GetItemCount(); ++row) {
        show(row, 0, rows[row].name.Left(kCellTextLimit));
        show(row, 1, ShownText(rows[row].shown));
        show(row, 2, rows[row].value.Left(kCellTextLimit));
    }
}

void CEditDlgMethodEdit::FillParameterList()
{
    // The editor belongs to a row that is about to be deleted, so it is discarded without saving,
    // and the edit-in-progress mark is cleared first.
    if (m_cellEditor) {
        SetEditInProgress(nullptr);
        DiscardEditor(m_cellEditor);
        m_cellEditor = nullptr;
    }
    m_list->DeleteAllItems();
    if (CDrawMethod* symbol = GetSymbol()) {
        long row = 0;
        for (const CMethodParameterRow& r : mp::ListParameters(*symbol)) {
            m_list->InsertItem(row, r.name.Left(kCellTextLimit));
            // The field index is kept with the row. FieldOfRow reads it back, so that rows can map
            // to fields that are not consecutive.
            m_list->SetItemData(row, r.field);
            m_list->SetItem(row, 1, ShownText(r.shown));
            m_list->SetItem(row, 2, r.value.Left(kCellTextLimit));
            ++row;
        }
    }
    m_remove->Disable();
}

int CEditDlgMethodEdit::FieldOfRow(long row) const
{
    // Returns -1 for a row outside the list, for example a remembered row after the list has
    // shrunk. Callers treat -1 as no field.
    return row >= 0 && row < m_list->GetItemCount() ? static_cast<int>(m_list->GetItemData(row)) : -1;
}

void CEditDlgMethodEdit::ClickList(const wxPoint& screen)
{
    CDrawMethod* symbol = GetSymbol();
    if (!symbol)
        return;
    // Any point of a row hits the row. (The rows' own window answers in
    // coordinates of its own; the list's item rectangles and its screen
    // position agree.)
    const wxPoint point = m_list->ScreenToClient(screen);
    long row = -1;
    wxRect rect;
    // Only the y coordinate is tested. For a row at y 20 with height 17, GetBottom is 36, so y
    // values from 20 to 36 hit that row.
    for (long r = 0; r < m_list->GetItemCount() && row < 0; ++r)
        if (m_list->GetItemRect(r, rect) && point.y >= rect.y && point.y < rect.GetBottom() + 1)
            row = r;
    // A click below the last row still ends the edit in progress. Since no row is named, Remove is
    // disabled again.
    if (row < 0) {
        FinishCellEdit();
        m_remove->Disable();
        return;
    }
    // The edit going on ends first, into its own row and column: the click
    // names the next cell only.
    FinishCellEdit();
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // The column: from the right edge of the row leftwards.
    int right = rect.GetRight() + 1;
    ParameterColumn column = ParameterColumn::None;
    for (int c = 2; c >= 0; --c) {
        const int left = right - m_list->GetColumnWidth(c);
        if (left < point.x) {
            column = static_cast<ParameterColumn>(c);
            break;
        }
        right = left;
    }
    m_editedRow = row;
    const int field = FieldOfRow(row);
    // Only fields typed SHOW_VALUE_EXTRA_ONLY count as the symbol's own. Only those can be renamed
    // and removed.
    const bool own = field >= 0 && symbol->GetFields()[field].type == SHOW_VALUE_EXTRA_ONLY;
    m_remove->Enable(own);
    m_editedColumn = column;
    switch (column) {
    case ParameterColumn::Name:
        if (own)
            StartCellEdit(row, 0);
        break;
    case ParameterColumn::Shown:
        // The toggle is one undo step. The cell is then re-read from the field rather than simply
        // flipped.
        ChangeAsOneStep([&] { mp::ToggleShown(*symbol, field); });
        SetRowShown(row, symbol->GetFields()[field].show != 0);
        break;
    case ParameterColumn::Value:
        // Row 0 of a sub-circuit holds its design file, which is chosen through the file dialog
        // instead of being typed.
        if (IsSubCircuit() && row == 0)
            ChooseFile();
        else
            StartCellEdit(row, 2);
        break;
    case ParameterColumn::None: break;
    }
}

void CEditDlgMethodEdit::SetRowShown(long row, bool shown) { m_list->SetItem(row, 1, ShownText(shown)); }

void CEditDlgMethodEdit::StartCellEdit(long row, int column)
{
    // Any open edit is written first, into its own remembered row and column, before the row is
    // overwritten below.
    FinishCellEdit();
    CDrawMethod* symbol = GetSymbol();
    const int field = FieldOfRow(row);
    if (!symbol || field < 0)
        return;
    m_editedRow = row;
    // The cell's rectangle is the list's; the editor lies on its rows window.
    wxRect cell;
    m_list->GetSubItemRect(row, column, cell);
    wxWindow* rows = m_list->GetMainWindowOfCompositeControl();
    // The sub-item rectangle is in the list's client coordinates, but the editor is a child of the
    // rows window, so the position goes through screen coordinates.
    cell.SetPosition(rows->ScreenToClient(m_list->ClientToScreen(cell.GetPosition())));
    const CDrawMethodField& f = symbol->GetFields()[field];
    // The name column edits the field's description, and the value column its value.
    m_cellEditor = new wxTextCtrl(rows, ID_CELL_EDITOR, column == 0 ? f.description : f.value, cell.GetPosition(),
                                  cell.GetSize(), wxTE_PROCESS_ENTER | wxBORDER_SIMPLE);
    m_cellEditor->SetMaxLength(kCellTextLimit);
    SetEditInProgress(m_cellEditor);
    m_cellEditor->SetFont(GetFont());
    m_cellEditor->SelectAll();
    m_cellEditor->SetFocus();
    m_cellEditor->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnEnter(); });
    wxTextCtrl* editor = m_cellEditor;
    // Losing the focus ends the edit only if this same editor is still the open one. A deferred
    // call for an editor that was already discarded does nothing.
    m_cellEditor->Bind(wxEVT_KILL_FOCUS, [this, editor](wxFocusEvent& event) {
        event.Skip();
        // Not inside the editor's own event: finishing destroys it.
        CallAfter([this, editor] {
            if (m_cellEditor == editor)
                FinishCellEdit();
        });
    });
}

void CEditDlgMethodEdit::FinishCellEdit()
{
    if (!m_cellEditor)
        return;
    // The member is cleared before the editor is discarded, so a focus-loss callback arriving
    // later finds no open edit and returns.
    wxTextCtrl* editor = m_cellEditor;
    m_cellEditor = nullptr;
    SetEditInProgress(nullptr);
    const wxString text = editor->GetValue();
    DiscardEditor(editor);
    CDrawMethod* symbol = GetSymbol();
    const int field = FieldOfRow(m_editedRow);
    // Only the name and value columns write text. A remembered Shown or None column discards the
    // editor without a change.
    if (!symbol || field < 0 || (m_editedColumn != ParameterColumn::Name && m_editedColumn != ParameterColumn::Value))
        return;
    if (!BeginOwnChange())
        return;
    mp::SetFieldText(*symbol, field, m_editedColumn, text, IsSubCircuit());
    // The cell is written directly from the text, which the editor's length limit keeps within the
    // cell cap. The shown cell is refreshed because setting the text can change the field's shown
    // flag.
    m_list->SetItem(m_editedRow, static_cast<int>(m_editedColumn), text);
    SetRowShown(m_editedRow, symbol->GetFields()[field].show != 0);
}

void CEditDlgMethodEdit::FinishEdits() { FinishCellEdit(); }

bool CEditDlgMethodEdit::CancelEdit()
{
    // Returns false when no edit was open, so that the caller can handle the key itself.
    if (!m_cellEditor)
        return false;
    SetEditInProgress(nullptr);
    DiscardEditor(m_cellEditor);
    m_cellEditor = nullptr;
    // As after Enter: the keys stay in the panel (the list taking them would
    // act as a click under the mouse and open the cell again).
    SetFocus();
    return true;
}

void CEditDlgMethodEdit::OnEnter()
{
    if (!m_cellEditor)
        return;
    FinishCellEdit();
    SetFocus();
}

void CEditDlgMethodEdit::OnOrientation()
{
    if (!BeginChange())
        return;
    // Takes the index of the checked button, 0 to 3, and uses 0 when none is checked.
    int rotation = 0;
    for (int i = 0; i < 4; ++i)
        if (m_rotation[i]->GetValue())
            rotation = i;
    mp::SetOrientation(*GetSymbol(), rotation, m_mirror->GetValue());
}

void CEditDlgMethodEdit::OnReference()
{
    if (!BeginChange())
        return;
    // Reference text, its visibility and scaling are written together, whichever of the three
    // controls changed.
    mp::SetReference(*GetSymbol(), m_reference->GetValue(), m_showReference->GetValue(), m_canScale->GetValue());
}

void CEditDlgMethodEdit::OnPartLetter()
{
    if (!BeginChange())
        return;
    CDrawMethod& symbol = *GetSymbol();
    // NotALetter shows a message and puts the current part back as a letter, for example part 2
    // becomes "C". TooLarge shows a message but leaves the typed text in place.
    switch (mp::SetPartLetter(symbol, m_part->GetValue())) {
    case PartLetterResult::NotALetter: {
        ShowResourceMessage(kMessageNotALetter, MB_ICONEXCLAMATION);
        Loading loading(*this);
        m_part->ChangeValue(wxString(static_cast<wxChar>('A' + symbol.GetPart())));
        break;
    }
    case PartLetterResult::TooLarge: ShowResourceMessage(kMessageTooLarge, MB_ICONEXCLAMATION); break;
    case PartLetterResult::Changed: {
        // The field takes upper-case letters only.
        const wxString typed = m_part->GetValue();
        // A lower-case entry is replaced by its upper-case form under the loading guard, and the
        // caret is put back where it was.
        if (typed != typed.Upper()) {
            Loading loading(*this);
            const long at = m_part->GetInsertionPoint();
            m_part->ChangeValue(typed.Upper());
            m_part->SetInsertionPoint(at);
        }
        break;
    }
    case PartLetterResult::Unchanged: break;
    }
}

void CEditDlgMethodEdit::OnShowPower()
{
    if (!BeginChange())
        return;
    mp::SetShowPowerPins(*GetSymbol(), m_showPower->GetValue());
}

void CEditDlgMethodEdit::OnAdd()
{
    if (!BeginChange())
        return;
    // A pending cell edit is written before the list is rebuilt, because rebuilding would discard
    // it.
    FinishCellEdit();
    mp::AddOwnParameter(*GetSymbol());
    FillParameterList();
}

void CEditDlgMethodEdit::OnRemove()
{
    if (!BeginChange())
        return;
    FinishCellEdit();
    // Removes the field of the row last clicked. Remove is enabled only after a click on one of
    // the symbol's own parameters.
    mp::RemoveParameter(*GetSymbol(), FieldOfRow(m_editedRow));
    FillParameterList();
}

void CEditDlgMethodEdit::FlipVertical()
{
    // Its own step, however the symbol was selected (a band records nothing).
    if (!GetSymbol() || !BeginCommandChange())
        return;
    // BeginCommandChange makes the flip a separate undo step.
    mp::FlipVertical(*GetSymbol());
}
