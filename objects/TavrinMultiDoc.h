#pragma once
// A design: the document that owns the sheets of a ".dsn" file, knows which
// one is current, carries out the sheet commands, reads and writes the design
// file and writes the autosave copy. It opens no window and asks nothing: what
// its loads and saves meet is in its file report, and the editor's document
// (app/windows/DesignDocument) asks the questions and shows the report.
//
// Design file: the XML declaration, the comment "Pelmar <version text>", the
// root "TavroSheets" and one sheet element per sheet in tab order ("Tavro",
// or "HierarchicalSymbol" for the sub-circuit sheet). Read also: a root
// "Tavro" (a file of one sheet), the old child name "HierachicalSymbol" and
// the legacy binary form (one sheet).
//
// Every file is written atomically (pelmar::AtomicFile: through links, whole or
// not at all). A design whose file could be read only in part says
// so (WouldOverwritePartlyRead), so that what could not be read is never
// dropped silently.
#include "objects/MultiSheetDoc.h"
#include "platform/FileStamp.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CStream;
class CXMLWriter;

class CTavrinMultiDoc : public CMultiSheetDoc {
public:
    // How the last read of a design went.
    enum ReadResult {
        READ_OK,           // everything read
        READ_WITH_ERRORS,  // sheets read, but some part of the file could not be
        READ_FAILED,       // nothing usable: the design is a new one of one sheet
        READ_CANNOT_OPEN,  // the file could not be opened (message 1001); nothing changed
    };

    // A new design of one empty sheet, never saved.
    CTavrinMultiDoc();
    ~CTavrinMultiDoc() override;

    // ---- CMultiSheetDoc ---------------------------------------------------------
    // Nothing for a design never saved or unchanged since it was opened or
    // saved (its file is the copy, and an older copy left by a run that ended
    // badly must survive a mere look at the design); otherwise
    // "<path>.backup" (message 1005 in the report when it cannot be written).
    bool AutoSave() override;
    bool UsesLibraryStore(const CLibraryStore* store) const override;
    int GetSheetCount() const override;
    void SetCurrentIndex(int index) override;
    int GetCurrentIndex() const override;
    // A sheet without a name is given "Лист <index + 1>" and keeps it.
    wxString GetSheetTitle(int index) override;
    // Null without sheets; the first sheet for an index out of range.
    CTavrinDoc* GetSheet(int index) const override;
    // The full path of the design file (empty for a design never saved).
    wxString GetDesignPath() const override;

    // Back to one new empty sheet without a path; the modified state is cleared.
    void NewDesign();

    // ---- sheets -----------------------------------------------------------------
    void DeleteAllSheets();
    // The current index is brought back into the list when it falls off its end.
    void DeleteSheet(int index);
    // sheet null: a new sheet with a copy of the current sheet's title block
    // and its SHEETS text set to the count before insertion + 1. Position -1
    // inserts first, p inserts after sheet p, the count appends. The current
    // index becomes position + 1 (the new sheet). Returns the sheet inserted.
    CTavrinDoc* InsertSheet(int position, std::unique_ptr<CTavrinDoc> sheet);
    void NotifySheetsChanged();
    void ClearUsedFlags();
    // The sheets in tab order (observer pointers; the design owns them).
    std::vector<CTavrinDoc*> GetSheets() const;

    // ---- files ------------------------------------------------------------------
    // Reads a design stream into this design (every sheet is replaced). False
    // when nothing could be read (then no sheet is left). Messages go to the
    // current file report.
    bool ReadDesign(CStream& stream);
    // Writes every sheet with its header and objects. Errors propagate.
    void WriteDesign(CXMLWriter& writer);
    // Reads the design file at path; on READ_FAILED the design is one empty
    // sheet, on READ_CANNOT_OPEN it is left as it was. The name member takes
    // the path unless the read failed. Objects that draw other files (sub-
    // designs) read them before it returns. Everything the readers had to say
    // is in the file report (GetFileReport), nothing is shown. The modified
    // state is cleared.
    ReadResult LoadDesignFile(const wxString& path);
    // Writes the design to path atomically (also the path of a backup copy);
    // false with the error in *error when the writing failed. Touches no state.
    bool WriteDesignFile(const wxString& path, wxString* error);
    // The whole save: writes, then records the saved state and takes the path.
    // Fails only when the writing fails: then the report holds message 1003
    // with the reason, and every modified state is left as it was.
    bool SaveDesignFile(const wxString& path);
    ReadResult GetReadResult() const { return m_readResult; }
    // Whether the design's path holds the design as last read or saved: false
    // for a design never saved or not read, and for one read with errors (so
    // Save asks for a file).
    bool IsSavedToFile() const;
    // Saving to path would replace the file the design was only partly read
    // from: the editor asks (message 1902) first.
    bool WouldOverwritePartlyRead(const wxString& path) const;
    // Saving to path would replace the design's own file, which another program
    // has changed since the design read or last wrote it: the editor asks first.
    bool WouldOverwriteChangedFile(const wxString& path) const;

    // Writes the current sheet's selection (or all of it) as a file of one
    // sheet. The path comes from chooser (given the suggestion, empty on
    // cancel; default: the editor's save chooser), never defaults to the
    // design's own file, and an existing file is replaced only after asking.
    // Neither the design's nor the sheet's modified state changes.
    using PathChooser = std::function<wxString(const wxString& suggestion)>;
    bool ExportSelection(bool selectionOnly, PathChooser chooser = {});

    // ---- commands ---------------------------------------------------------------
    // The edit tool on the current sheet (each sheet command starts with it).
    void SelectEditTool();
    // The new sheet is named "Лист <count>".
    void OnInsertSheet();
    // Deletes the current sheet (only with more than one); the editor asks first.
    void DeleteCurrentSheet();
    // asker gets the current name and returns the new one (empty: no change).
    // Default: the editor's text entry.
    using NameAsker = std::function<wxString(const wxString& current)>;
    void OnRenameSheet(NameAsker asker = {});
    void OnNewHierarchicalSheet();
    void OnPinTool();
    bool CanDeleteSheet() const { return m_sheets.size() > 1; }
    bool CanRenameSheet() const;
    bool CanAddHierarchicalSheet() const;
    bool CanUsePinTool() const;

private:
    void ResetToOneSheet();

    std::vector<std::unique_ptr<CTavrinDoc>> m_sheets;
    int m_currentIndex = 0;
    wxString m_name;
    ReadResult m_readResult = READ_OK;
    // The design's file as the design last read or wrote it.
    std::optional<pelmar::FileStamp> m_fileStamp;
    // Errors met by the last ReadDesign.
    bool m_readErrors = false;
};
