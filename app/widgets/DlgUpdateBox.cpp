#include "app/widgets/DlgUpdateBox.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

#include "app/widgets/DialogButtons.h"
#include "app/widgets/AcceptButton.h"
#include "app/widgets/NumberFields.h"
#include "platform/AppServices.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"

namespace {

// Attributes that hold the SPICE page.
const wxString kSpice = wxS("$$SPICE");
const wxString kProlog = wxS("$$SPICE_PROLOG");
const wxString kEpilog = wxS("$$SPICE_EPILOG");
const wxString kPrologPriority = wxS("$$SPICE_PROLOG_PRIORITY");
const wxString kEpilogPriority = wxS("$$SPICE_EPILOG_PRIORITY");
const wxString kPackage = wxS("Package");
const wxString kPackageDefault = wxS("package name for PCB layout");
const wxString kNewRowName = wxS("Other");
const wxString kNewRowDefault = wxS("..");
const wxString kNewName = wxS("New Symbol");

constexpr int kShowTypeCount = 7;
constexpr int kDefaultPriority = 5;
constexpr int kMaxPriority = 9;
constexpr int kPathChars = 30;
constexpr int kCellTextMax = 255;
// The parameter list's columns: name, show type, default value.
constexpr int kColumnWidths[] = {100, 90, 140};

// The position of the text in the show-type table; 0 when it is none of them.
int ShowTypeOf(const wxString& text)
{
    for (int type = 0; type < kShowTypeCount; ++type)
        if (FieldShowTypeText(type) == text)
            return type;
    return 0;
}

// A priority attribute's value: its text read as a decimal integer; 5 outside
// 0..10 or when it is no number.
int PriorityOf(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const long long value = pelmar::ParseIntegerPrefix(std::string_view(utf8.data(), utf8.length()));
    return value < 0 || value > 10 ? kDefaultPriority : static_cast<int>(value);
}

wxString CellText(wxListCtrl* list, int row, int column)
{
    return list->GetItemText(row, column);
}

// A priority field with its arrows: the arrows step the number in the field,
// and a number typed there is where they step from.
wxSizer* MakePriorityField(wxWindow* parent, int id, int spinId, wxTextCtrl*& edit, wxSpinButton*& spin)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    edit = new wxTextCtrl(parent, id);
    edit->SetInitialSize(wxSize(edit->GetSizeFromText(wxS("99")).x, -1));
    spin = new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    spin->SetRange(0, kMaxPriority);
    row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    spin->Bind(wxEVT_SPIN, [field = edit](wxSpinEvent& event) {
        field->ChangeValue(wxString::Format("%d", event.GetPosition()));
    });
    edit->Bind(wxEVT_TEXT, [field = edit, arrows = spin](wxCommandEvent&) {
        const wxString text = field->GetValue();  // the buffer may point into it
        const wxScopedCharBuffer utf8 = text.utf8_str();
        if (auto value = pelmar::ParseInteger(std::string_view(utf8.data(), utf8.length()));
            value && *value >= 0 && *value <= kMaxPriority)
            arrows->SetValue(static_cast<int>(*value));
    });
    return row;
}

}  // namespace

CDlgUpdateBox::CDlgUpdateBox(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, pelmar::ResourceText(3850), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);

    // The names, and the element's default orientation below them.
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_nameList = new wxListBox(this, kNamesId, wxDefaultPosition, wxSize(170, 160), 0, nullptr, wxLB_SINGLE);
    left->Add(m_nameList, 1, wxEXPAND);
    auto* nameButtons = new wxBoxSizer(wxHORIZONTAL);
    nameButtons->Add(new wxButton(this, kAddNameId, pelmar::ResourceText(3853)), 1, wxRIGHT, 6);
    m_deleteName = new wxButton(this, kDeleteNameId, pelmar::ResourceText(3854));
    nameButtons->Add(m_deleteName, 1);
    left->Add(nameButtons, 0, wxEXPAND | wxTOP, 6);
    left->Add(new wxStaticText(this, wxID_ANY, pelmar::ResourceText(3865)), 0, wxTOP, 12);
    m_orientationChoice = new wxChoice(this, kOrientationId);
    // The four turns, then the same four mirrored (orientations 4 to 7).
    for (unsigned text : {3872u, 3873u, 3874u, 3875u, 4600u, 4601u, 4602u, 4603u})
        m_orientationChoice->Append(pelmar::ResourceText(text));
    left->Add(m_orientationChoice, 0, wxEXPAND | wxTOP, 4);
    middle->Add(left, 0, wxEXPAND | wxRIGHT, 10);

    m_pages = new wxNotebook(this, kPagesId);
    m_pages->AddPage(MakeAttributesPage(m_pages), pelmar::ResourceText(3851));
    m_pages->AddPage(MakeSpicePage(m_pages), pelmar::ResourceText(3852));
    middle->Add(m_pages, 1, wxEXPAND);
    top->Add(middle, 1, wxEXPAND | wxALL, 10);

    // What the dialog shows and does not edit.
    auto* facts = new wxFlexGridSizer(2, 4, 12);
    facts->Add(new wxStaticText(this, wxID_ANY, pelmar::ResourceText(3866)));
    m_libraryPath = new wxStaticText(this, kLibraryPathId, wxString());
    facts->Add(m_libraryPath);
    facts->Add(new wxStaticText(this, wxID_ANY, pelmar::ResourceText(3867)));
    m_parts = new wxStaticText(this, kPartsId, wxString());
    facts->Add(m_parts);
    top->Add(facts, 0, wxLEFT | wxRIGHT, 10);

    top->Add(NewDialogButtonRow(this, 3868, 3869), 0, wxEXPAND | wxALL, 10);

    MakeCellEditors();
    SetSizerAndFit(top);

    wxWindow* rows = m_parameters->GetMainWindowOfCompositeControl();
    rows->Bind(wxEVT_LEFT_DOWN, &CDlgUpdateBox::OnListMouseDown, this);
    // The list taking the keyboard focus (Tab, the dialog coming back to the
    // front) acts as a click where the pointer is. A press has its own
    // handler above, and a cell editor handing the focus back is no arrival.
    rows->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        if (m_openEditor || wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY) ||
            event.GetWindow() == m_cellText || event.GetWindow() == m_cellChoice)
            return;
        const wxPoint pointer = wxGetMousePosition();
        CallAfter([this, pointer] {
            if (!m_openEditor)
                ClickListAt(pointer);
        });
    });
    m_cellText->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        if (m_openEditor == m_cellText)
            CommitEditor();
    });
    // Enter in the cell presses "Сохранить", as in the dialog's own fields
    // (inside the list it would not reach the dialog's default button).
    m_cellText->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(FindWindow(wxID_OK));
        ProcessWindowEvent(press);
    });
    m_cellChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { CommitEditor(); });
    // The drop-down reports no focus of its own that it loses; any other
    // control of the dialog taking the focus commits it.
    Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
        event.Skip();
        if (m_openEditor == m_cellChoice && event.GetWindow() != m_cellChoice)
            CommitEditor();
    });
    m_parameters->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { SetCurrentRow(event.GetIndex()); });
    // "Delete" never takes away a row that is no longer selected.
    m_parameters->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& event) {
        if (event.GetIndex() == m_currentRow)
            SetCurrentRow(-1);
    });
    m_pages->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
        event.Skip();
        CommitEditor();
    });
    m_nameList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        const int selection = m_nameList->GetSelection();
        if (selection == wxNOT_FOUND)
            return;
        Collect();
        m_current = selection;
        ShowCurrentName();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddRow(); }, kAddRowId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteRow(); }, kDeleteRowId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddName(); }, kAddNameId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteName(); }, kDeleteNameId);
    BindAcceptButton(this, [this] { return Accept(); });
    // The dialog opens with the keyboard in its list of names: the parameter
    // list taking it would act as a click wherever the pointer happens to be.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        m_nameList->SetFocus();
    });
}

// The parameter list with its Add and Delete, and the description.
wxWindow* CDlgUpdateBox::MakeAttributesPage(wxWindow* book)
{
    auto* attributes = new wxPanel(book);
    auto* attributesSizer = new wxBoxSizer(wxVERTICAL);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    m_parameters = new wxListCtrl(attributes, kParametersId, wxDefaultPosition, wxDefaultSize,
                                  wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    m_parameters->AppendColumn(pelmar::ResourceText(3855), wxLIST_FORMAT_LEFT, FromDIP(kColumnWidths[0]));
    m_parameters->AppendColumn(pelmar::ResourceText(3856), wxLIST_FORMAT_LEFT, FromDIP(kColumnWidths[1]));
    m_parameters->AppendColumn(pelmar::ResourceText(3857), wxLIST_FORMAT_LEFT, FromDIP(kColumnWidths[2]));
    int listWidth = 0;
    for (int column = 0; column < 3; ++column)
        listWidth += m_parameters->GetColumnWidth(column);
    m_parameters->SetMinSize(wxSize(listWidth + FromDIP(24), FromDIP(220)));
    listRow->Add(m_parameters, 1, wxEXPAND | wxRIGHT, 6);
    auto* rowButtons = new wxBoxSizer(wxVERTICAL);
    rowButtons->Add(new wxButton(attributes, kAddRowId, pelmar::ResourceText(3858)), 0, wxEXPAND | wxBOTTOM, 6);
    m_deleteRow = new wxButton(attributes, kDeleteRowId, pelmar::ResourceText(3859));
    rowButtons->Add(m_deleteRow, 0, wxEXPAND);
    listRow->Add(rowButtons, 0);
    attributesSizer->Add(listRow, 1, wxEXPAND | wxALL, 8);
    auto* descriptionRow = new wxBoxSizer(wxHORIZONTAL);
    descriptionRow->Add(new wxStaticText(attributes, kDescriptionLabelId, pelmar::ResourceText(3860)), 0,
                        wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_description = new wxTextCtrl(attributes, kDescriptionId);
    descriptionRow->Add(m_description, 1);
    attributesSizer->Add(descriptionRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    attributes->SetSizer(attributesSizer);
    return attributes;
}

// The three SPICE texts and the two priorities.
wxWindow* CDlgUpdateBox::MakeSpicePage(wxWindow* book)
{
    auto* spice = new wxPanel(book);
    auto* spiceSizer = new wxFlexGridSizer(4, 6, 6);
    spiceSizer->AddGrowableCol(1);
    auto multiLine = [&](int id) {
        return new wxTextCtrl(spice, id, wxString(), wxDefaultPosition, wxSize(-1, FromDIP(60)),
                              wxTE_MULTILINE | wxHSCROLL);
    };
    // Each label made before its field, in the order they show: a field is
    // known by the label before it.
    spiceSizer->Add(new wxStaticText(spice, kSpiceLabelId, pelmar::ResourceText(3861)), 0, wxTOP, 4);
    m_spice = multiLine(kSpiceId);
    spiceSizer->Add(m_spice, 1, wxEXPAND);
    spiceSizer->AddSpacer(0);
    spiceSizer->AddSpacer(0);
    spiceSizer->Add(new wxStaticText(spice, kPrologLabelId, pelmar::ResourceText(3862)), 0, wxTOP, 4);
    m_prolog = multiLine(kPrologId);
    spiceSizer->Add(m_prolog, 1, wxEXPAND);
    spiceSizer->Add(new wxStaticText(spice, wxID_ANY, pelmar::ResourceText(3864)), 0, wxTOP, 4);
    spiceSizer->Add(MakePriorityField(spice, kPrologPriorityId, kPrologSpinId, m_prologPriority, m_prologSpin), 0);
    spiceSizer->Add(new wxStaticText(spice, kEpilogLabelId, pelmar::ResourceText(3863)), 0, wxTOP, 4);
    m_epilog = multiLine(kEpilogId);
    spiceSizer->Add(m_epilog, 1, wxEXPAND);
    spiceSizer->Add(new wxStaticText(spice, wxID_ANY, pelmar::ResourceText(3864)), 0, wxTOP, 4);
    spiceSizer->Add(MakePriorityField(spice, kEpilogPriorityId, kEpilogSpinId, m_epilogPriority, m_epilogSpin), 0);
    for (int row = 0; row < 3; ++row)
        spiceSizer->AddGrowableRow(row);
    auto* spiceBorder = new wxBoxSizer(wxVERTICAL);
    spiceBorder->Add(spiceSizer, 1, wxEXPAND | wxALL, 8);
    spice->SetSizer(spiceBorder);
    return spice;
}

// The cell editors live over the list's rows, hidden until a cell is clicked.
void CDlgUpdateBox::MakeCellEditors()
{
    wxWindow* rows = m_parameters->GetMainWindowOfCompositeControl();
    m_cellText = new wxTextCtrl(rows, kCellTextId, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxBORDER_SIMPLE | wxTE_PROCESS_ENTER);
    m_cellText->SetMaxLength(kCellTextMax);
    m_cellText->Hide();
    m_cellChoice = new wxChoice(rows, kCellChoiceId);
    for (int type = 0; type < kShowTypeCount; ++type)
        m_cellChoice->Append(FieldShowTypeText(type));
    m_cellChoice->Hide();
}

void CDlgUpdateBox::SetElement(CLibraryStoreNameSet* element, const wxString& libraryPath)
{
    m_element = element;
    m_libraryPath->SetLabel(ShortenWithEllipsis(libraryPath, kPathChars));
    m_libraryPath->SetToolTip(libraryPath);
    m_parts->SetLabel(wxString::Format("%d", static_cast<int>(element->PPP)));
    m_orientation = element->ORIENTATION;
    m_orientationChoice->SetSelection(m_orientation >= 0 && m_orientation < 8 ? m_orientation : wxNOT_FOUND);
    m_names = element->GetEntries();
    m_nameList->Clear();
    for (const CLibraryStoreName& name : m_names)
        m_nameList->Append(name.m_name);
    m_current = 0;
    if (!m_names.empty())
        m_nameList->SetSelection(0);
    m_deleteName->Enable(m_names.size() >= 2);
    ShowCurrentName();
    Layout();
}

wxWindow* CDlgUpdateBox::GetOpenEditor() const { return m_openEditor; }

wxRect CDlgUpdateBox::GetCellScreenRect(int row, int column) const
{
    wxRect rect;
    if (!m_parameters->GetSubItemRect(row, column, rect))
        return wxRect();
    rect.SetPosition(m_parameters->ClientToScreen(rect.GetPosition()));
    return rect;
}

void CDlgUpdateBox::ShowCurrentName()
{
    CommitEditor();
    m_parameters->DeleteAllItems();
    SetCurrentRow(-1);
    if (m_names.empty())
        return;
    m_current = std::clamp(m_current, 0, static_cast<int>(m_names.size()) - 1);
    const CLibraryStoreName& name = m_names[static_cast<size_t>(m_current)];
    m_description->ChangeValue(name.m_description);
    auto addRow = [this](const wxString& parameter, int showType, const wxString& value) {
        const long row = m_parameters->InsertItem(m_parameters->GetItemCount(), parameter);
        m_parameters->SetItem(row, kShowColumn, FieldShowTypeText(showType));
        m_parameters->SetItem(row, kValueColumn, value);
    };
    addRow(pelmar::ResourceText(3870), name.m_refShowType, name.m_reference);
    addRow(pelmar::ResourceText(3871), name.m_nameShowType, name.m_name);

    // A name without SPICE texts shows empty fields: what an earlier name
    // showed is never carried into this one.
    wxString spiceText, prologText, epilogText;
    int prologPriority = kDefaultPriority;
    int epilogPriority = kDefaultPriority;
    bool hasPackage = false;
    for (const CSymbolField& field : name.m_attributes) {
        if (field.NAME.IsSameAs(kSpice, false))
            spiceText = field.DEFAULT;
        else if (field.NAME.IsSameAs(kProlog, false))
            prologText = field.DEFAULT;
        else if (field.NAME.IsSameAs(kEpilog, false))
            epilogText = field.DEFAULT;
        else if (field.NAME.IsSameAs(kPrologPriority, false))
            prologPriority = PriorityOf(field.DEFAULT);
        else if (field.NAME.IsSameAs(kEpilogPriority, false))
            epilogPriority = PriorityOf(field.DEFAULT);
        else {
            addRow(field.NAME, field.FT, field.DEFAULT);
            hasPackage = hasPackage || field.NAME.IsSameAs(kPackage, false);
        }
    }
    m_spice->ChangeValue(spiceText);
    m_prolog->ChangeValue(prologText);
    m_epilog->ChangeValue(epilogText);
    m_prologPriority->ChangeValue(wxString::Format("%d", prologPriority));
    m_epilogPriority->ChangeValue(wxString::Format("%d", epilogPriority));
    m_prologSpin->SetValue(std::min(prologPriority, kMaxPriority));
    m_epilogSpin->SetValue(std::min(epilogPriority, kMaxPriority));
    if (!hasPackage)
        addRow(kPackage, SHOW_HIDE_VALUE, kPackageDefault);
}

void CDlgUpdateBox::Collect()
{
    CommitEditor();
    if (m_orientationChoice->GetSelection() != wxNOT_FOUND)
        m_orientation = m_orientationChoice->GetSelection();
    if (m_names.empty())
        return;
    CLibraryStoreName& name = m_names[static_cast<size_t>(m_current)];
    name.m_reference = CellText(m_parameters, kReferenceRow, kValueColumn);
    name.m_refShowType = ShowTypeOf(CellText(m_parameters, kReferenceRow, kShowColumn));
    name.m_name = CellText(m_parameters, kNameRow, kValueColumn);
    name.m_nameShowType = ShowTypeOf(CellText(m_parameters, kNameRow, kShowColumn));

    name.m_attributes.clear();
    auto add = [&name](const wxString& attribute, int showType, const wxString& value) {
        CSymbolField field;
        field.NAME = attribute;
        field.FT = showType;
        field.DEFAULT = value;
        name.m_attributes.push_back(field);
    };
    const std::pair<const wxString*, wxTextCtrl*> spiceFields[] = {
        {&kSpice, m_spice},
        {&kProlog, m_prolog},
        {&kEpilog, m_epilog},
        {&kPrologPriority, m_prologPriority},
        {&kEpilogPriority, m_epilogPriority},
    };
    for (const auto& [attribute, edit] : spiceFields)
        if (!edit->GetValue().empty())
            add(*attribute, SHOW_NEVER, edit->GetValue());
    for (int row = kFirstAttributeRow; row < m_parameters->GetItemCount(); ++row)
        add(CellText(m_parameters, row, kNameColumn), ShowTypeOf(CellText(m_parameters, row, kShowColumn)),
            CellText(m_parameters, row, kValueColumn));
    name.m_description = m_description->GetValue();
}

void CDlgUpdateBox::SelectName(int index)
{
    m_current = index;
    m_nameList->SetSelection(index);
    ShowCurrentName();
}

void CDlgUpdateBox::OnListMouseDown(wxMouseEvent& event)
{
    // The list selects and takes the focus first; the editor opens after it.
    event.Skip();
    CommitEditor();
    const wxPoint pointer = wxGetMousePosition();
    CallAfter([this, pointer] { ClickListAt(pointer); });
}

void CDlgUpdateBox::ClickListAt(const wxPoint& screen)
{
    // Rows and cells are found by their rectangles in the list's coordinates:
    // the rows' own window converts screen points from the top of the list,
    // header included, unlike the presses it reports.
    const wxPoint point = m_parameters->ScreenToClient(screen);
    long row = wxNOT_FOUND;
    wxRect cell;
    for (long r = m_parameters->GetTopItem(); r >= 0 && r < m_parameters->GetItemCount() && row == wxNOT_FOUND; ++r)
        if (m_parameters->GetItemRect(r, cell) && point.y >= cell.GetTop() && point.y <= cell.GetBottom())
            row = r;
    if (row == wxNOT_FOUND)
        return;
    int column = wxNOT_FOUND;
    for (int c = 0; c < m_parameters->GetColumnCount(); ++c)
        if (m_parameters->GetSubItemRect(row, c, cell) && point.x >= cell.GetLeft() && point.x <= cell.GetRight())
            column = c;
    m_parameters->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    SetCurrentRow(static_cast<int>(row));
    if (column != wxNOT_FOUND)
        OpenEditor(static_cast<int>(row), column);
}

void CDlgUpdateBox::OpenEditor(int row, int column)
{
    if (column == kNameColumn && row < kFirstAttributeRow)
        return;
    CommitEditor();
    wxRect cell;
    if (!m_parameters->GetSubItemRect(row, column, cell))
        return;
    // The cell in the coordinates of the rows' window, which holds the editors.
    wxWindow* rows = m_parameters->GetMainWindowOfCompositeControl();
    cell.SetPosition(rows->ScreenToClient(m_parameters->ClientToScreen(cell.GetPosition())));
    const wxString text = CellText(m_parameters, row, column);
    if (column == kShowColumn) {
        int selection = wxNOT_FOUND;
        for (int type = 0; type < kShowTypeCount; ++type)
            if (FieldShowTypeText(type) == text)
                selection = type;
        m_cellChoice->SetSelection(selection);
        const int height = m_cellChoice->GetBestSize().y;
        m_cellChoice->SetSize(cell.x, cell.y + (cell.height - height) / 2, cell.width, height);
        m_openEditor = m_cellChoice;
    } else {
        m_cellText->ChangeValue(text);
        const int height = std::max(cell.height, m_cellText->GetBestSize().y);
        m_cellText->SetSize(cell.x, cell.y + (cell.height - height) / 2, cell.width, height);
        m_openEditor = m_cellText;
    }
    m_editRow = row;
    m_editColumn = column;
    m_openEditor->Show();
    m_openEditor->Raise();
    m_openEditor->SetFocus();
    if (m_openEditor == m_cellText)
        m_cellText->SelectAll();
}

void CDlgUpdateBox::CommitEditor()
{
    if (!m_openEditor)
        return;
    wxWindow* editor = m_openEditor;
    // Forgotten before it hides, so the focus it loses commits nothing more.
    m_openEditor = nullptr;
    const wxString text = editor == m_cellChoice ? m_cellChoice->GetStringSelection() : m_cellText->GetValue();
    editor->Hide();
    if (m_editRow < 0 || m_editRow >= m_parameters->GetItemCount())
        return;
    m_parameters->SetItem(m_editRow, m_editColumn, text);
    if (m_editRow == kNameRow && m_editColumn == kValueColumn && m_current < static_cast<int>(m_nameList->GetCount()))
        m_nameList->SetString(static_cast<unsigned>(m_current), text);
}

void CDlgUpdateBox::SetCurrentRow(int row)
{
    m_currentRow = row;
    m_deleteRow->Enable(row >= kFirstAttributeRow);
}

void CDlgUpdateBox::AddRow()
{
    CommitEditor();
    const long row = m_parameters->InsertItem(m_parameters->GetItemCount(), kNewRowName);
    m_parameters->SetItem(row, kShowColumn, FieldShowTypeText(SHOW_VALUE_ONLY));
    m_parameters->SetItem(row, kValueColumn, kNewRowDefault);
}

void CDlgUpdateBox::DeleteRow()
{
    CommitEditor();
    if (m_currentRow < kFirstAttributeRow || m_currentRow >= m_parameters->GetItemCount())
        return;
    m_parameters->DeleteItem(m_currentRow);
    SetCurrentRow(-1);
}

void CDlgUpdateBox::AddName()
{
    if (m_names.empty())
        return;
    Collect();
    CLibraryStoreName copy = m_names[static_cast<size_t>(m_current)];
    copy.m_nameId = -1;
    copy.m_name = kNewName;
    m_names.push_back(copy);
    m_nameList->Append(copy.m_name);
    m_deleteName->Enable(true);
    // The new name is the one shown and edited, as the list selects it.
    SelectName(static_cast<int>(m_names.size()) - 1);
}

void CDlgUpdateBox::DeleteName()
{
    if (m_names.size() < 2)
        return;
    Collect();
    m_names.erase(m_names.begin() + m_current);
    m_nameList->Delete(static_cast<unsigned>(m_current));
    m_deleteName->Enable(m_names.size() >= 2);
    SelectName(std::min(m_current, static_cast<int>(m_names.size()) - 1));
}

bool CDlgUpdateBox::Accept()
{
    // With a cell open, "Сохранить" (and Enter in the cell) only commits it.
    if (m_openEditor) {
        CommitEditor();
        return false;
    }
    // A priority is kept as typed, and the deck reads it as a whole number
    // from 0 to 9: any other text is refused here rather than read as 5.
    for (wxTextCtrl* priority : {m_prologPriority, m_epilogPriority}) {
        int value = 0;
        if (!priority->IsEmpty() && !TakeIntegerInRange(priority, 0, kMaxPriority, value))
            return false;
    }
    Collect();
    if (m_element) {
        m_element->ORIENTATION = m_orientation;
        m_element->SetEntries(m_names);
    }
    return true;
}
