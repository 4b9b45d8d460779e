/*
 * Constructing the fake hands it to Install and keeps what Install returns; the destructor passes
 * that back, so fakes nested in one scope must end in the reverse order they began. Each override
 * forwards to its std::function member only when a test has assigned it. When it is unassigned,
 * void services do nothing, bool services give false and text or file services give an empty
 * wxString. FocusPanelText is the one whose answer depends only on whether its function is set.
 */
#pragma once
// An editor for tests: each service is a function that a test may set; an
// unset one gives the answer of an editor where nothing is shown and the user
// cancels. The fake is installed for its lifetime and then the previous
// services come back.
#include "objects/EditorServices.h"

#include <functional>

class CFakeEditor : public CEditorServices {
public:
    // The previous services are captured here, before any test sets a function, and are held for
    // the destructor.
    CFakeEditor() : m_previous(Install(this)) {}
    ~CFakeEditor() override { Install(m_previous); }
    // Copying is deleted because a copy would carry the same m_previous and install it again when
    // it is destroyed.
    CFakeEditor(const CFakeEditor&) = delete;
    CFakeEditor& operator=(const CFakeEditor&) = delete;

    std::function<void(CTavrinDoc* sheet, CDrawingObject& object, Panel panel)> attachPanel;
    std::function<void(CDrawingObject& object)> detachPanel;
    std::function<void(CTavrinDoc& sheet)> sheetRepainting;
    std::function<void(CTavrinDoc& sheet)> sheetClosing;
    std::function<void(CDrawingObject& object)> focusPanelText;
    std::function<void(int menuId)> showContextMenu;
    std::function<bool()> ctrlDown;
    std::function<bool()> altDown;
    std::function<void(int commandId)> postCommand;
    std::function<wxString(const FileRequest& request)> chooseFile;
    std::function<wxString(const wxString& prompt, const wxString& caption, const wxString& initial)> askText;
    std::function<bool(wxWindow* owner, wxDC* dc, LOGFONT& font)> chooseFont;
    std::function<bool(CTavrinDoc* sheet, const wxString& filter, SymbolReplacement& answer)> chooseReplacement;
    std::function<void(const wxString& path)> openDocument;
    std::function<void(int finding)> selectFindingLine;
    std::function<bool(CTavrinDoc& sheet)> stampNetNumbers;

    void AttachPanel(CTavrinDoc* sheet, CDrawingObject& object, Panel panel) override
    {
        if (attachPanel)
            attachPanel(sheet, object, panel);
    }
    void DetachPanel(CDrawingObject& object) override
    {
        if (detachPanel)
            detachPanel(object);
    }
    void SheetRepainting(CTavrinDoc& sheet) override
    {
        if (sheetRepainting)
            sheetRepainting(sheet);
    }
    void SheetClosing(CTavrinDoc& sheet) override
    {
        if (sheetClosing)
            sheetClosing(sheet);
    }
    // The test's function returns nothing, so success is reported by its presence: true once it
    // has run, false when unset.
    bool FocusPanelText(CDrawingObject& object) override
    {
        if (!focusPanelText)
            return false;
        focusPanelText(object);
        return true;
    }
    void ShowContextMenu(int menuId) override
    {
        if (showContextMenu)
            showContextMenu(menuId);
    }
    // The && short-circuits, so an unset ctrlDown reads as no key held rather than calling an
    // empty std::function.
    bool IsCtrlDown() const override { return ctrlDown && ctrlDown(); }
    bool IsAltDown() const override { return altDown && altDown(); }
    void PostCommand(int commandId) override
    {
        if (postCommand)
            postCommand(commandId);
    }
    // The empty wxString returned for an unset chooseFile is the cancelled-dialog answer.
    wxString ChooseFile(const FileRequest& request) override { return chooseFile ? chooseFile(request) : wxString(); }
    wxString AskText(const wxString& prompt, const wxString& caption, const wxString& initial) override
    {
        return askText ? askText(prompt, caption, initial) : wxString();
    }
    // An unset chooseFont yields false and leaves the font untouched.
    bool ChooseFont(wxWindow* owner, wxDC* dc, LOGFONT& font) override
    {
        return chooseFont && chooseFont(owner, dc, font);
    }
    bool ChooseReplacementSymbol(CTavrinDoc* sheet, const wxString& filter, SymbolReplacement& answer) override
    {
        return chooseReplacement && chooseReplacement(sheet, filter, answer);
    }
    void OpenDocument(const wxString& path) override
    {
        if (openDocument)
            openDocument(path);
    }
    void SelectFindingLine(int finding) override
    {
        if (selectFindingLine)
            selectFindingLine(finding);
    }
    bool StampNetNumbers(CTavrinDoc& sheet) override { return stampNetNumbers && stampNetNumbers(sheet); }

private:
    // This is the value Install returned at construction, restored by the destructor.
    CEditorServices* m_previous;
};
