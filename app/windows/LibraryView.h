#pragma once
// The library window's view: the library's elements one per row, in the
// document's name order, each row with its names and descriptions on the
// left and a preview of its drawing on the right; the current element's row
// is grey. A click selects a row and a double click opens its element; the
// right button selects it and offers the element commands (menu 140: new,
// edit, delete, properties, duplicate, copy into another open library, export
// of the element or of every element, import), which the window's menu 130
// holds too. A command that cannot run shows disabled: the element commands
// need an element under the selection. New and edited elements open in a
// symbol-editor window; duplicate and properties store through the element's
// properties dialog.
#include <memory>

#include <wx/dataobj.h>
#include <wx/docview.h>
#include <wx/scrolwin.h>

#include "res/CommandIds.h"

class CLibraryDoc;
class wxMenu;

// Row height in pixels for a window of the client height: about an eighth
// of it, at most 125 and (unless the window is tiny) at least 50; rows gets
// how many rows fit.
int LibraryRowHeight(int clientHeight, int* rows = nullptr);

class CLibraryView : public wxView {
public:
    // The element commands of the row menu; 600 and up copy into the open
    // library at that position less 600.
    static constexpr int kDeleteElement = ID_LIBRARY_DELETE_ELEMENT;
    static constexpr int kExportElement = ID_LIBRARY_EXPORT_ELEMENT;
    static constexpr int kExportAll = ID_LIBRARY_EXPORT_ALL;
    static constexpr int kImport = ID_LIBRARY_IMPORT;
    static constexpr int kCopyToFirst = ID_LIBRARY_COPY_TO_FIRST;
    static constexpr int kCopyToLast = ID_LIBRARY_COPY_TO_LAST;

    CLibraryView() = default;

    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // Ten elements to a page.
    wxPrintout* OnCreatePrintout() override;

    CLibraryDoc* GetLibrary() const;
    // The library element's clipboard format "Tavro Symbol", registered with
    // the toolkit when the window is made and kept by its id; no command of
    // this window puts anything on the clipboard in it yet.
    const wxDataFormat& GetClipboardFormat() const { return m_clipboardFormat; }
    // The window the rows are painted in.
    wxScrolledCanvas* GetRowsWindow() const { return m_rows; }
    // Whether the element command can run now (what its menu item shows).
    bool CanRunCommand(int id) const;
    // Runs one of the element commands on the current element; nothing when
    // it cannot run.
    void RunCommand(int id);
    // The row menu (menu 140 with the open libraries to copy into), as the
    // right button shows it.
    std::unique_ptr<wxMenu> BuildRowMenu() const;
    // Print (with the dialog), print direct or print preview of the library.
    bool PrintLibrary(int command);

private:
    void OnPrintCommand(wxCommandEvent& event) { PrintLibrary(event.GetId()); }
    void OnUpdatePrintCommand(wxUpdateUIEvent& event) { event.Enable(GetLibrary() != nullptr); }
    void OnElementCommand(wxCommandEvent& event) { RunCommand(event.GetId()); }
    void OnUpdateElementCommand(wxUpdateUIEvent& event) { event.Enable(CanRunCommand(event.GetId())); }

    wxScrolledCanvas* m_rows = nullptr;
    wxDataFormat m_clipboardFormat;

    wxDECLARE_DYNAMIC_CLASS(CLibraryView);
    wxDECLARE_EVENT_TABLE();
};
