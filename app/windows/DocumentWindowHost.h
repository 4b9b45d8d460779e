#pragma once
// What the main window offers the document windows inside it (CMainFrame is
// it): a document window's menu bar, the cursor-position bar, the element
// chosen in the elements bar and the property window. A document window finds
// it among the windows it lives in; under a plain frame (window tests) there
// is none, and what would go to it is left undone.
#include <wx/string.h>

class CEditToolbar;
class CLibraryStoreName;
class wxFrame;
class wxWindow;

class CDocumentWindowHost {
public:
    // The host among the window and the windows it lives in; null with none.
    static CDocumentWindowHost* Of(wxWindow* window);

    // A document window's menu bar from a menu resource, recent files and
    // open windows filled in.
    virtual void GiveMenuBar(wxFrame* frame, int resourceId) = 0;
    // The text of the cursor-position bar (the sheet view, on every mouse move).
    virtual void SetPositionText(const wxString& text) = 0;
    // The element chosen in the elements bar; none until the bar holds libraries.
    virtual CLibraryStoreName* GetChosenSymbol() = 0;
    // The floating property window.
    virtual CEditToolbar* GetPropertyWindow() const = 0;

protected:
    ~CDocumentWindowHost() = default;
};
