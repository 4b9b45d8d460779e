#pragma once
// The framework's document of a library window: it holds the library
// document (symbols/LibraryDoc) of one open library and passes its changes
// to its view. It is never modified or saved; it does not own the store.
#include <memory>

#include <wx/docview.h>

class CLibraryDoc;
class CLibraryStore;

class CLibraryDocument : public wxDocument {
public:
    CLibraryDocument();
    ~CLibraryDocument() override;

    CLibraryDoc& GetLibrary() { return *m_library; }
    bool UsesStore(const CLibraryStore* store) const;

    // The window opens once the store is given (OpenLibraryWindow).
    bool OnCreate(const wxString& path, long flags) override { return true; }
    bool IsModified() const override { return false; }
    bool OnSaveModified() override { return true; }
    // Its elements are stored as they are edited: the toolkit's saves, which
    // would write an empty file (over the library, if chosen), write nothing.
    bool Save() override { return false; }
    bool SaveAs() override { return false; }
    bool DoSaveDocument(const wxString&) override { return false; }

private:
    std::unique_ptr<CLibraryDoc> m_library;

    wxDECLARE_DYNAMIC_CLASS(CLibraryDocument);
};

// Shows the store in a library window of the template: an open window on
// it is brought to the top instead of a second one. Returns the document, or
// null when no window could be made.
CLibraryDocument* OpenLibraryWindow(wxDocTemplate* libraryTemplate, CLibraryStore* store);
