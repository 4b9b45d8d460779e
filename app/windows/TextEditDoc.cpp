#include "app/windows/TextEditDoc.h"

#include <wx/filename.h>

#include <cstring>

#include "app/widgets/WindowMenu.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "platform/ViewerTextFile.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTextEditDoc, wxDocument);

bool CTextEditDoc::LoadFile(const wxString& path, bool readOnly)
{
    m_readOnly = readOnly;
    int error = 0;
    const pelmar::ViewerTextRead read = pelmar::ReadViewerTextFile(path, m_text, error);
    if (read == pelmar::ViewerTextRead::TooLarge) {
        ShowResourceMessage(1941, MB_OK | MB_ICONEXCLAMATION, path,
                            static_cast<int>(pelmar::kMaxViewerTextBytes / (1024 * 1024)));
        return false;
    }
    if (read != pelmar::ViewerTextRead::Ok) {
        pelmar::ShowMessageText(pelmar::ResourceText(2674, {wxString::FromUTF8(std::strerror(error))}),
                                MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The path names the window; the file is not a recent design.
    SetFilename(path, true);
    SetTitle(wxFileName(path).GetFullName());
    Modify(false);
    UpdateAllViews();
    return true;
}

CTextEditDoc* CTextEditDoc::FindInViewer(wxDocTemplate* textTemplate, const wxString& path)
{
    wxDocManager* manager = textTemplate ? textTemplate->GetDocumentManager() : nullptr;
    if (!manager)
        return nullptr;
    const wxFileName wanted(path);
    for (wxDocument* document : manager->GetDocumentsVector()) {
        auto* text = dynamic_cast<CTextEditDoc*>(document);
        if (text && !text->GetFilename().empty() && wxFileName(text->GetFilename()).SameAs(wanted))
            return text;
    }
    return nullptr;
}

void CTextEditDoc::ShowInViewer(const std::vector<wxString>& paths)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    wxDocTemplate* viewer = manager ? manager->FindTemplate(CLASSINFO(CTextEditDoc)) : nullptr;
    CTextEditDoc* last = nullptr;
    for (const wxString& path : paths)
        if (CTextEditDoc* shown = OpenInViewer(viewer, path))
            last = shown;
    // The keys go to the window that opened last. A window manager may still
    // be handing them to another window (the findings, when a file dialog
    // before closed) while the toolkit counts the main window active, so that
    // activating the view alone asks it for nothing: the main window asks.
    if (last && last->GetFirstView() && last->GetFirstView()->GetFrame())
        if (wxWindow* top = wxGetTopLevelParent(last->GetFirstView()->GetFrame()))
            top->Raise();
}

CTextEditDoc* CTextEditDoc::OpenInViewer(wxDocTemplate* textTemplate, const wxString& path)
{
    if (!textTemplate)
        return nullptr;
    // A file shown already is read again in its own window, which comes to
    // the front; a second window on it would show an older state beside it.
    if (CTextEditDoc* shown = FindInViewer(textTemplate, path)) {
        if (!shown->LoadFile(path, true))
            return nullptr;
        CWindowMenu::BringForward(shown->GetFirstView());
        return shown;
    }
    auto* document = dynamic_cast<CTextEditDoc*>(textTemplate->CreateDocument(wxString(), wxDOC_SILENT));
    if (!document)
        return nullptr;
    // Read before any window opens, so a failed read leaves no window.
    if (!document->LoadFile(path, true) || !textTemplate->CreateView(document)) {
        // With no view left the framework deletes the document itself.
        document->DeleteAllViews();
        return nullptr;
    }
    document->UpdateAllViews();
    return document;
}
