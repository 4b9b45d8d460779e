/*
 * Connects a library document to the framework. The private ViewedLibraryDoc turns each library
 * change into an update of its owner's views. OpenLibraryWindow brings forward a window already
 * showing the store. Otherwise it makes a document with no file, gives it the store and the
 * store's path as title, and only then gives it a view.
 */
#include "app/windows/LibraryDocument.h"

#include "app/widgets/WindowMenu.h"
#include "symbols/LibraryDoc.h"
#include "symbols/LibraryStore.h"

namespace {

// Each change of the library shows in the document's views.
class ViewedLibraryDoc : public CLibraryDoc {
public:
    explicit ViewedLibraryDoc(wxDocument& owner) : m_owner(owner) {}

protected:
    // The owner holds this object in m_library, so the reference stays valid for as long as this
    // object lives.
    void UpdateViews() override { m_owner.UpdateAllViews(); }

private:
    wxDocument& m_owner;
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CLibraryDocument, wxDocument);

CLibraryDocument::CLibraryDocument() : m_library(std::make_unique<ViewedLibraryDoc>(*this)) {}

CLibraryDocument::~CLibraryDocument() = default;

bool CLibraryDocument::UsesStore(const CLibraryStore* store) const { return m_library->UsesStore(store); }

CLibraryDocument* OpenLibraryWindow(wxDocTemplate* libraryTemplate, CLibraryStore* store)
{
    if (!libraryTemplate || !store)
        return nullptr;
    wxDocManager* manager = libraryTemplate->GetDocumentManager();
    // A store that is already open is found by its store, not by any path, so a second window is
    // never made for it.
    for (wxDocument* document : manager->GetDocumentsVector()) {
        auto* library = dynamic_cast<CLibraryDocument*>(document);
        if (library && library->UsesStore(store)) {
            CWindowMenu::BringForward(library->GetFirstView());
            return library;
        }
    }
    // The empty path and wxDOC_SILENT make the document without a file dialog, and its OnCreate
    // makes no view, so the store can be set before the view exists.
    auto* document = dynamic_cast<CLibraryDocument*>(libraryTemplate->CreateDocument(wxString(), wxDOC_SILENT));
    if (!document)
        return nullptr;
    document->GetLibrary().SetStore(store);
    document->SetTitle(store->GetPath());
    if (!libraryTemplate->CreateView(document)) {
        document->DeleteAllViews();
        return nullptr;
    }
    // Lets the new view size its rows to the store's elements.
    document->UpdateAllViews();
    return document;
}
