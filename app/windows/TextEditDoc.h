#pragma once
// A text file shown read-only in a window of its own (parts lists, netlists,
// SPICE decks and their check reports). The document holds the file's text;
// it is never modified or saved.
#include <wx/docview.h>

#include <vector>

class CTextEditDoc : public wxDocument {
public:
    CTextEditDoc() = default;

    // Reads the whole file as text (platform/ViewerTextFile: UTF-8, or the legacy
    // Cyrillic code page when it is not UTF-8); the window title becomes the file's
    // name. A file that cannot be read shows "Cannot load file." with the reason, a
    // file above the viewer's size cap says so; both fail.
    bool LoadFile(const wxString& path, bool readOnly);

    const wxString& GetText() const { return m_text; }
    bool IsReadOnly() const { return m_readOnly; }
    // The window opens once the file is read (OpenInViewer), not with the document.
    bool OnCreate(const wxString& path, long flags) override { return true; }
    bool IsModified() const override { return false; }
    // Nothing to save: closing never asks, and the toolkit's saves, which
    // would write an empty file, write nothing.
    bool OnSaveModified() override { return true; }
    bool Save() override { return false; }
    bool SaveAs() override { return false; }
    bool DoSaveDocument(const wxString&) override { return false; }

    // Makes a document of the text template, loads the file read-only and
    // opens its window; on failure the document goes and no window opens.
    // A file the viewer shows already is read again in its window, which is
    // brought to the front (a failed read keeps the text it showed). Returns
    // the document or null.
    static CTextEditDoc* OpenInViewer(wxDocTemplate* textTemplate, const wxString& path);
    // Opens the files in the viewer of the program's document manager (the
    // written deck, parts list or netlist a command shows); nothing without one.
    static void ShowInViewer(const std::vector<wxString>& paths);
    // The viewer's document on the file, or null.
    static CTextEditDoc* FindInViewer(wxDocTemplate* textTemplate, const wxString& path);

private:
    wxString m_text;
    bool m_readOnly = false;

    wxDECLARE_DYNAMIC_CLASS(CTextEditDoc);
};
