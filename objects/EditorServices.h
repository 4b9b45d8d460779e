#pragma once
// What drawing objects and sheets need of the editor that shows them: the
// property panels, the keyboard, file choosers, text entry, the font dialog,
// opening a document, the findings list, and the design-wide connectivity
// (which the netlist library gives the editor). This library opens no window,
// so it asks through this interface; the application installs its
// implementation once at start (CEditorServices::Install); tests install
// fakes through the same setter for the length of a test.
//
// Until something is installed the defaults answer: there is no panel to
// attach or refresh, no context menu, no findings list and no connectivity (nothing
// happens), Ctrl reads as released. Choosers, text entry, the font dialog and opening a document
// need a person at an editor: asking for them without one is a programming
// error (a debug build stops there) and otherwise reads as cancelled.
#include <memory>

#include <wx/string.h>

#include "objects/DrawingToolSettings.h"

class CDesignFileSymbol;
class CDrawingObject;
class CTavrinDoc;
class wxDC;
class wxWindow;
struct LOGFONT;

class CEditorServices {
public:
    // The panels an object can ask for: its properties, (line tools while
    // drawing) the drawing mode, or (the block rotate tool while it holds a
    // block) the rotate panel, whose buttons call the tool's RotateSelection.
    enum class Panel { Properties, DrawingMode, BlockRotate };

    // A file to ask for. The wildcard lists "description|pattern" pairs.
    struct FileRequest {
        wxString title;  // empty: the usual "Открыть" or "Сохранить как"
        wxString folder;
        wxString name;       // the proposed file name
        // Without the dot: a file to write named without an extension gets
        // this one when the chosen filter names none.
        wxString extension;
        wxString wildcard;
        bool save = false;       // a file to write, otherwise one to read
        bool mustExist = false;  // reading: only an existing file
        // Writing: a file that exists already is taken only when the user
        // agrees to replace it. Off where the caller asks itself, or never
        // writes over a file.
        bool askToReplace = true;
    };

    // What the replace-symbol dialog answers.
    struct SymbolReplacement {
        // The chosen definition, made for the sheet and not yet in its table;
        // null when no name was chosen. Only code that knows the definition's
        // class (the symbol library and the dialogs) makes or drops one.
        std::unique_ptr<CDesignFileSymbol> chosen;
        bool allOnSheet = false;  // replace every instance of the old one on the sheet
        bool keepFields = false;  // keep the instances' field values
    };

    virtual ~CEditorServices() = default;

    // ---- property panels ----------------------------------------------------
    virtual void AttachPanel(CTavrinDoc* sheet, CDrawingObject& object, Panel panel);
    virtual void DetachPanel(CDrawingObject& object);
    // The sheet asked its views to repaint (one of its objects or its tool
    // changed, or is about to): a panel showing one of them reads it again
    // once the current event is handled, whatever made the change.
    virtual void SheetRepainting(CTavrinDoc& sheet);
    // The sheet is going away: no panel may go on pointing at it or its objects.
    virtual void SheetClosing(CTavrinDoc& sheet);
    // The panel reloads the object's name or text field and gives it the
    // focus; false when no panel field can take it (the tool then asks).
    virtual bool FocusPanelText(CDrawingObject& object);

    // ---- context menus -------------------------------------------------------
    // Shows a context menu resource (135 drawing, 136 editing ...) at the
    // mouse and returns once it is closed. The chosen command travels the
    // ordinary command routing, so the sheet view hands it back to the current
    // tool (OnContextCommand, FinishDrawing), possibly before this returns.
    virtual void ShowContextMenu(int menuId);

    // ---- keyboard ------------------------------------------------------------
    virtual bool IsCtrlDown() const;
    virtual bool IsAltDown() const;

    // ---- commands ------------------------------------------------------------
    // Posts a command to the active design window (else the main window); it
    // is carried out after the current event, like a menu choice.
    virtual void PostCommand(int commandId);

    // ---- questions to the user (empty or false: cancelled) -------------------
    virtual wxString ChooseFile(const FileRequest& request);
    virtual wxString AskText(const wxString& prompt, const wxString& caption, const wxString& initial);
    // The font dialog over owner, starting from font; dc gives the screen's
    // resolution (null: 96 dpi). On OK the font is changed.
    virtual bool ChooseFont(wxWindow* owner, wxDC* dc, LOGFONT& font);
    // The replace-symbol dialog, its list filtered by filter.
    virtual bool ChooseReplacementSymbol(CTavrinDoc* sheet, const wxString& filter, SymbolReplacement& answer);

    // ---- the rest of the editor ------------------------------------------------
    // Opens a design file in the editor (a hierarchical symbol's "Open").
    virtual void OpenDocument(const wxString& path);
    // Selects the line of a finding in the findings list.
    virtual void SelectFindingLine(int finding);
    // Builds the connectivity of the whole design the sheet belongs to, which
    // gives every wire its net number (SetNetNumber), and discards it. False
    // when there is no connectivity to build (the numbers are not current).
    virtual bool StampNetNumbers(CTavrinDoc& sheet);

    // ---- the drawing tools --------------------------------------------------------
    // The drawing modes and line switches the tools and their panels share;
    // they last as long as these services.
    CDrawingToolSettings& GetToolSettings() { return m_toolSettings; }

    // The installed services (the defaults when none is).
    static CEditorServices& Get();
    // Installs services (not owned; null: the defaults); returns the previous.
    static CEditorServices* Install(CEditorServices* services);

private:
    CDrawingToolSettings m_toolSettings;
};
