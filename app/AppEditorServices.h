#pragma once
// The editor's answers to what objects and sheets ask of it (see
// objects/EditorServices.h): the keyboard and the platform's dialogs over the
// main window, the design-wide net numbers from the netlist library and the
// findings window's line, the property window's panels and the context menus.
#include "app/widgets/PopupMenus.h"
#include "objects/EditorServices.h"

#include <wx/weakref.h>

#include <functional>

class CEditorRun;
class CMainFrame;
class CEditToolbar;
class wxMenu;

class CAppEditorServices : public CEditorServices, public CPopupMenus {
public:
    // The main window, over which the dialogs go and whose property window
    // shows the panels (none before start-up has made it).
    void SetMainFrame(CMainFrame* frame);
    // What the editor's windows share (the sheet view activated last, the
    // findings); none before start-up has made the documents' manager.
    void SetRun(CEditorRun* run);
    // Nobody at the screen: no context menu is shown (it would wait for a person).
    void SetHeadless(bool headless) { m_headless = headless; }

    void AttachPanel(CTavrinDoc* sheet, CDrawingObject& object, Panel panel) override;
    void DetachPanel(CDrawingObject& object) override;
    // The property window reads the objects its panels show again.
    void SheetRepainting(CTavrinDoc& sheet) override;
    void SheetClosing(CTavrinDoc& sheet) override;
    bool FocusPanelText(CDrawingObject& object) override;
    // Shown over the active sheet view, whose window routes the chosen command.
    void ShowContextMenu(int menuId) override;
    // Tests answer context menus as a person picks an item: the answer sees
    // the menu as it would be shown (its update rules asked) and returns the
    // chosen command, or wxID_NONE to close it. An enabled choice goes the way
    // a picked item goes. Null: menus are shown again.
    using ContextMenuAnswer = std::function<int(int menuId, wxMenu& menu)>;
    void SetContextMenuAnswer(ContextMenuAnswer answer) { m_menuAnswer = std::move(answer); }
    void ShowMenu(wxWindow& window, wxMenu& menu, int menuId, const wxPoint& at = wxDefaultPosition) override;
    bool IsCtrlDown() const override;
    bool IsAltDown() const override;
    // To the active design window, else the main window.
    void PostCommand(int commandId) override;
    wxString ChooseFile(const FileRequest& request) override;
    wxString AskText(const wxString& prompt, const wxString& caption, const wxString& initial) override;
    bool ChooseFont(wxWindow* owner, wxDC* dc, LOGFONT& font) override;
    // "Найти и заменить" in front of the window worked in; on OK the chosen name's
    // definition made for the sheet, the scope and the keep-fields box.
    bool ChooseReplacementSymbol(CTavrinDoc* sheet, const wxString& filter, SymbolReplacement& answer) override;
    // Builds the connectivity of the sheet's design (which stamps the wires)
    // and shows what the build met; false for a sheet outside a design.
    bool StampNetNumbers(CTavrinDoc& sheet) override;
    // A selected error marker chooses its line in the findings window.
    void SelectFindingLine(int finding) override;
    // Opened once the current event is over (the menu that asked has closed).
    void OpenDocument(const wxString& path) override;

private:
    wxWindow* MainWindow() const;
    // The property window, when the main window has one.
    CEditToolbar* PropertyWindow() const;

    wxWeakRef<CMainFrame> m_frame;
    CEditorRun* m_run = nullptr;
    ContextMenuAnswer m_menuAnswer;
    bool m_headless = false;
};
