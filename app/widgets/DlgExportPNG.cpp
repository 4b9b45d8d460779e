/*
 * Lets the user pick a picture type, file, scale and rotation for a sheet export, and writes the
 * picture with ExportSheetPicture. kTypes gives each of the twelve types its text, extension and
 * writer, and the static helpers read it with a fallback for an index out of range. The
 * constructor loads the last choices, builds the controls and lets UpdateControls fit the file
 * name and the enabled boxes to the type; each type change runs it again. OK runs Confirm, which
 * checks the scale and the file, then stores the choices and closes; Browse only fills the file
 * field.
 */
#include "app/widgets/DlgExportPNG.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/widgets/DialogButtons.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/NumberFields.h"
#include "app/widgets/ReplaceFileQuestion.h"
#include "model/TavrinRegistry.h"
#include "objects/TavrinDoc.h"
#include "platform/FilesInUse.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"

namespace {

constexpr int ID_TYPE_COMBO = 1043;
constexpr int ID_FILE_EDIT = 1044;
constexpr int ID_BROWSE = 1045;
constexpr int ID_ROTATION = 1554;

struct TypeRow {
    unsigned text;   // string-table id
    const char* extension;
    CDlgExportPNG::Writer writer;
};

using W = CDlgExportPNG::Writer;
// Two runs of the same six extensions and writers; matching rows differ only in their text ids.
const TypeRow kTypes[CDlgExportPNG::kTypeCount] = {
    {3083, ".bmp", W::Raster},
    {3084, ".png", W::PalettePng},
    {3085, ".png", W::Raster},
    {3086, ".jpg", W::Raster},
    {3087, ".gif", W::Raster},
    {3088, ".emf", W::Metafile},
    {3089, ".bmp", W::Raster},
    {3090, ".png", W::PalettePng},
    {3091, ".png", W::Raster},
    {3092, ".jpg", W::Raster},
    {3093, ".gif", W::Raster},
    {3094, ".emf", W::Metafile},
};

bool ValidType(int type) { return type >= 0 && type < CDlgExportPNG::kTypeCount; }

}  // namespace

wxString CDlgExportPNG::GetTypeText(int type)
{
    return ValidType(type) ? pelmar::LoadResourceString(kTypes[type].text) : wxString();
}

// An index out of range, such as -1 from a combo with no selection, gives ".png" here and the
// palette PNG writer in GetWriter, so the two fallbacks agree.
wxString CDlgExportPNG::GetExtension(int type) { return ValidType(type) ? kTypes[type].extension : ".png"; }

CDlgExportPNG::Writer CDlgExportPNG::GetWriter(int type)
{
    return ValidType(type) ? kTypes[type].writer : Writer::PalettePng;
}

wxString CDlgExportPNG::ReplaceExtension(const wxString& name, const wxString& extension)
{
    // Only a dot of the file name counts, not one of a folder above it.
    const size_t slash = name.find_last_of("/");
    const size_t dot = name.find_last_of('.');
    // Example: "a/b.sch" with ".jpg" gives "a/b.jpg"; "v1.0/sheet" is returned as it is, because
    // its last dot lies before the slash; a name with no dot is returned unchanged.
    if (dot == wxString::npos || (slash != wxString::npos && dot < slash))
        return name;
    return name.substr(0, dot) + extension;
}

wxString CDlgExportPNG::DefaultFileName(const wxString& designPath)
{
    const wxString name = ReplaceExtension(designPath, ".png");
    // An unchanged result means the path had no extension to replace, an empty path included, and
    // "output.png" is used instead.
    return name == designPath ? wxString("output.png") : name;
}

CDlgExportPNG::CDlgExportPNG(wxWindow* parent, const wxString& fileName)
    : wxDialog(parent, wxID_ANY, pelmar::LoadResourceString(3043)), m_fileName(fileName)
{
    // The stored type, scale and rotation are the starting choices; type and scale are read within
    // their valid ranges.
    m_type = RegReadIntOrDefault(RegistryValue::BitmapType, 0, 0, kTypeCount - 1);
    m_scale = RegReadIntOrDefault(RegistryValue::BitmapScaling, 100, kMinScale, kMaxScale);
    m_rotation = RegReadBool(RegistryValue::BitmapRotation, false);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3044)),
             0, wxALL, 8);
    // There are three columns: a label, a control, then the browse button or an empty spacer.
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3045)), 0, wxALIGN_CENTER_VERTICAL);
    wxArrayString texts;
    for (int i = 0; i < kTypeCount; ++i)
        texts.Add(GetTypeText(i));
    m_typeCombo = new wxComboBox(this, ID_TYPE_COMBO, wxString(), wxDefaultPosition, wxDefaultSize, texts,
                                 wxCB_READONLY);
    grid->Add(m_typeCombo, 1, wxEXPAND);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3046)), 0, wxALIGN_CENTER_VERTICAL);
    m_fileEdit = new wxTextCtrl(this, ID_FILE_EDIT, m_fileName, wxDefaultPosition, wxSize(360, -1));
    grid->Add(m_fileEdit, 1, wxEXPAND);
    grid->Add(new wxButton(this, ID_BROWSE, pelmar::LoadResourceString(3047)));
    grid->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3048)), 0, wxALIGN_CENTER_VERTICAL);
    auto* scaleRow = new wxBoxSizer(wxHORIZONTAL);
    m_scaleEdit = new wxTextCtrl(this, wxID_ANY, wxString::Format("%d", m_scale), wxDefaultPosition,
                                 wxSize(80, -1));
    scaleRow->Add(m_scaleEdit);
    scaleRow->Add(new wxStaticText(this, wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    grid->Add(scaleRow);
    grid->AddSpacer(0);
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_rotationCheck = new wxCheckBox(this, ID_ROTATION, pelmar::LoadResourceString(3049));
    m_rotationCheck->SetValue(m_rotation);
    top->Add(m_rotationCheck, 0, wxALL, 8);
    top->Add(NewDialogButtonRow(this, 3050, 3018), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // SetSelection sends no combo event, so the controls are fitted to the stored type by a direct
    // call.
    m_typeCombo->SetSelection(m_type);
    UpdateControls();

    Bind(wxEVT_BUTTON, &CDlgExportPNG::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CDlgExportPNG::OnBrowse, this, ID_BROWSE);
    Bind(wxEVT_COMBOBOX, &CDlgExportPNG::OnFormatChange, this, ID_TYPE_COMBO);
}

void CDlgExportPNG::UpdateControls()
{
    const int type = m_typeCombo->GetSelection();
    const wxString extension = GetExtension(type);
    // ChangeValue sends no text event. For example, "board.png" becomes "board.jpg" for a JPEG
    // type, while a name without an extension stays so until Confirm.
    m_fileEdit->ChangeValue(ReplaceExtension(m_fileEdit->GetValue(), extension));
    // The scale is disabled for the metafile types, which carry the .emf extension.
    m_scaleEdit->Enable(extension != ".emf");
    // Only the palette PNG writer turns its picture: the box is offered there alone.
    m_rotationCheck->Enable(GetWriter(type) == Writer::PalettePng);
}

bool CDlgExportPNG::Confirm()
{
    long scale = 0;
    NoteNumberField(m_scaleEdit);
    const wxString scaleText = m_scaleEdit->GetValue().Strip(wxString::both);
    // The scale must read as a whole number within kMinScale..kMaxScale; otherwise the field is
    // refused and nothing else is checked.
    if (!scaleText.ToLong(&scale) || scale < kMinScale || scale > kMaxScale) {
        RefuseOutsideRange(m_scaleEdit, kMinScale, kMaxScale);
        return false;
    }
    // A name typed without an extension takes the type's: the writer goes by it.
    const wxString fileName =
        pelmar::WithDefaultExtension(m_fileEdit->GetValue(), GetExtension(m_typeCombo->GetSelection()));
    // An empty result keeps the dialog open with the focus on the file field.
    if (fileName.empty()) {
        m_fileEdit->SetFocus();
        return false;
    }
    m_fileEdit->ChangeValue(fileName);
    // A refusal to write there, or to replace an existing file, keeps the dialog open; the name
    // stays in the field with its extension added.
    if (!pelmar::MayWriteOutput(fileName, pelmar::OutputKind::Other) || !MayReplaceFile(fileName)) {
        m_fileEdit->SetFocus();
        return false;
    }
    // Members and stored values change only after every check has passed.
    m_scale = static_cast<int>(scale);
    m_fileName = fileName;
    m_type = m_typeCombo->GetSelection();
    // m_rotation is false whenever the box is disabled, whatever its tick.
    m_rotation = m_rotationCheck->IsEnabled() && m_rotationCheck->GetValue();
    RegWriteInt(RegistryValue::BitmapType, m_type);
    RegWriteInt(RegistryValue::BitmapScaling, m_scale);
    // The tick itself is stored, even while the box is disabled, so it shows again on the next
    // opening.
    RegWriteBool(RegistryValue::BitmapRotation, m_rotationCheck->GetValue());
    return true;
}

void CDlgExportPNG::OnOK(wxCommandEvent&)
{
    if (Confirm())
        EndModal(wxID_OK);
}

void CDlgExportPNG::OnBrowse(wxCommandEvent&)
{
    const wxString extension = GetExtension(m_typeCombo->GetSelection());
    const wxString kind = pelmar::LoadResourceString(extension == ".emf" ? 3178 : 3179);
    const wxFileName current(m_fileEdit->GetValue());
    CEditorServices::FileRequest request;
    request.title = pelmar::ResourceText(3145);
    request.folder = current.GetPath();
    request.name = current.GetFullName();
    // The extension is passed without its dot: ".png" gives "png".
    request.extension = extension.AfterFirst('.');
    request.wildcard = pelmar::ResourceText(3177, {kind, extension, extension});
    request.save = true;
    // "Экспорт" asks, for a name chosen here or typed.
    request.askToReplace = false;
    // An empty path means the chooser was dismissed, and the field keeps its text.
    const wxString path = ChooseFileInDialog(this, request);
    if (!path.empty())
        m_fileEdit->ChangeValue(path);
}

void CDlgExportPNG::OnFormatChange(wxCommandEvent&) { UpdateControls(); }

bool ExportSheetPicture(CTavrinDoc& sheet, int type, const wxString& path, int scalePercent, bool rotation)
{
    // The busy cursor lasts until the writer returns.
    wxBusyCursor busy;
    const bool blackAndWhite = CDlgExportPNG::IsBlackAndWhite(type);
    switch (CDlgExportPNG::GetWriter(type)) {
    case CDlgExportPNG::Writer::Raster:
        return sheet.ExportPicture(path, scalePercent, blackAndWhite);
    case CDlgExportPNG::Writer::PalettePng:
        return sheet.ExportPalettePng(path, scalePercent, blackAndWhite, rotation);
    case CDlgExportPNG::Writer::Metafile:
        // The metafile writer reports success with a non-empty return.
        return !sheet.ExportMetafile(path, blackAndWhite).empty();
    }
    // Reached only for a writer value outside the three cases.
    return false;
}
