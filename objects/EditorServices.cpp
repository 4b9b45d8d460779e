/*
 * Sends every request to the services installed through CInstalledService, and gives the base
 * class its defaults. Display and keyboard queries answer nothing or false. The calls that need a
 * person assert in a debug build and otherwise return an empty or false answer, which callers read
 * as cancelled.
 */
#include "objects/EditorServices.h"

#include "platform/InstalledService.h"

#include <cassert>

namespace {
using InstalledEditorServices = CInstalledService<CEditorServices>;
}

// Get and Install use the same installed-service holder, so a test that installs a fake and then
// installs the returned pointer again gets the previous services back.
CEditorServices& CEditorServices::Get() { return InstalledEditorServices::Get(); }

CEditorServices* CEditorServices::Install(CEditorServices* services)
{
    return InstalledEditorServices::Install(services);
}

// ---- defaults: nothing to show without an editor ----------------------------

void CEditorServices::AttachPanel(CTavrinDoc*, CDrawingObject&, Panel) {}
void CEditorServices::DetachPanel(CDrawingObject&) {}
void CEditorServices::SheetRepainting(CTavrinDoc&) {}
void CEditorServices::SheetClosing(CTavrinDoc&) {}
bool CEditorServices::FocusPanelText(CDrawingObject&) { return false; }
void CEditorServices::ShowContextMenu(int) {}
bool CEditorServices::IsCtrlDown() const { return false; }
bool CEditorServices::IsAltDown() const { return false; }
void CEditorServices::PostCommand(int) {}
void CEditorServices::SelectFindingLine(int) {}
// False: without connectivity the wires' net numbers stay as they were and are not current.
bool CEditorServices::StampNetNumbers(CTavrinDoc&) { return false; }

// ---- defaults: questions need a person at an editor ---------------------------

wxString CEditorServices::ChooseFile(const FileRequest&)
{
    assert(!"a file chooser needs the editor's services");
    return wxString();
}

wxString CEditorServices::AskText(const wxString&, const wxString&, const wxString&)
{
    assert(!"text entry needs the editor's services");
    return wxString();
}

bool CEditorServices::ChooseFont(wxWindow*, wxDC*, LOGFONT&)
{
    assert(!"the font dialog needs the editor's services");
    return false;
}

bool CEditorServices::ChooseReplacementSymbol(CTavrinDoc*, const wxString&, SymbolReplacement&)
{
    assert(!"the replace-symbol dialog needs the editor's services");
    return false;
}

void CEditorServices::OpenDocument(const wxString&)
{
    assert(!"opening a document needs the editor");
}
