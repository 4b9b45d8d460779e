#pragma once
// One sheet of a design: the ordered list of its drawing objects (painting
// order, error markers last), the selection, the current tool that receives the
// mouse, the undo history, the options record with its resource tables, the
// title block, the grid and the view transform last used for it.
//
// The sheet is not a framework document; its owner (the design document) is
// reached through CSheetOwner, which gets the update hints and holds the
// modified flag. Without an owner every hint and flag operation does nothing,
// so sheets and their tests work without windows.
#include "model/DesignDetails.h"
#include "model/DesignOptions.h"
#include "model/DoublePoint.h"
#include "model/DoubleRect.h"
#include "model/GridSettings.h"
#include "model/Stream.h"
#include "model/Transform.h"
#include "objects/ObjectPositions.h"
#include "objects/ObserverView.h"
#include "objects/SheetIndex.h"
#include "objects/SheetOwner.h"
#include "objects/UndoLevel.h"

#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

class CContext;
class CDrawingObject;
class CLibraryStore;
class CLibraryStoreName;
class CStream;
class CXMLReader;
class CXMLWriter;

// The root elements of a design's XML: a sheet, and a design of several sheets.
inline constexpr wxChar kSheetXmlRoot[] = wxS("Tavro");
inline constexpr wxChar kSheetsXmlRoot[] = wxS("TavroSheets");

class CTavrinDoc {
public:
    // The sheet owns its objects, its tool and the copies of its undo
    // history; the selection, the edit item and everything outside the sheet
    // hold observer pointers.
    using ObjectList = SheetObjectList;
    using ObjectPos = ObjectList::iterator;
    using ObjectView = SheetObjectView;
    using SelectionSet = std::set<CDrawingObject*>;
    // Objects read from a file before they join a sheet.
    using ObjectVector = std::vector<std::unique_ptr<CDrawingObject>>;

    explicit CTavrinDoc(CSheetOwner* owner);
    virtual ~CTavrinDoc();
    CTavrinDoc(const CTavrinDoc&) = delete;
    CTavrinDoc& operator=(const CTavrinDoc&) = delete;

    // ---- virtual operations -------------------------------------------------
    virtual wxString GetSheetName() const;
    virtual void SetSheetName(const wxString& name);
    virtual bool IsHierarchicalSymbol() const;
    virtual bool UsesLibraryStore(const CLibraryStore* store) const;
    virtual wxString GetRootTag() const;
    virtual void PlaceSymbol(const CLibraryStoreName& name);
    virtual bool IsSymbolSheet() const;
    // The part of the package whose pins a symbol-editor sheet shows and new
    // pins join; the owner's answer (0 without one) unless the sheet keeps
    // its own.
    virtual int GetCurrentPart() const;
    virtual void ExplodeSelectedSymbols();
    virtual wxString GetDefaultReference() const;

    // ---- owner and records --------------------------------------------------
    CSheetOwner* GetDesignDocument() const { return m_owner; }
    CDesignOptions& GetOptions() { return m_options; }
    const CDesignOptions& GetOptions() const { return m_options; }
    CDesignDetails& GetDetails() { return m_details; }
    const CDesignDetails& GetDetails() const { return m_details; }
    CTransform& GetViewTransform() { return m_transform; }
    CGridSettings& GetGrid() { return m_grid; }
    const CGridSettings& GetGrid() const { return m_grid; }
    void SetGrid(const CGridSettings& grid) { m_grid = grid; }
    int GetNameStep() const { return m_nameStep; }
    void SetNameStep(int step) { m_nameStep = step; }
    int GetNodeStep() const { return m_nodeStep; }
    void SetNodeStep(int step) { m_nodeStep = step; }

    // ---- object list --------------------------------------------------------
    // Takes the object and returns it; other objects go before the error
    // markers; recorded as added.
    CDrawingObject* Add(std::unique_ptr<CDrawingObject> object);
    template <class T>
    T* Add(std::unique_ptr<T> object)
    {
        T* added = object.get();
        Add(std::unique_ptr<CDrawingObject>(std::move(object)));
        return added;
    }
    // A junction dot at the point (made by the factory's "JUNCTION"), placed
    // before the error markers and recorded as added; returns it (null when
    // no junction class is registered).
    CDrawingObject* AddJunction(const CDoublePoint& point);
    // Adds the picture as a step of its own and carries it under the pointer
    // (the import tool), after discarding what the running tool carried.
    void InsertPicture(std::unique_ptr<CDrawingObject> picture);
    void RemoveObject(CDrawingObject* object);
    void EraseObject(ObjectPos pos);
    void RemoveErrorMarkers();
    bool Contains(const CDrawingObject* object) const;
    ObjectPos GetObjectsBegin() { return m_objects.begin(); }
    ObjectPos GetObjectsEnd() { return m_objects.end(); }
    ObjectView GetObjects() const { return ObjectView(m_objects); }
    std::size_t GetObjectCount() const { return m_objects.size(); }

    // ---- where objects lie ----------------------------------------------------
    // Painting, picking, snapping, band selection and dragging ask the index
    // for the objects near a place (a superset of those the object's own test
    // takes), and for a few objects' list order.
    CSheetIndex& GetIndex() { return m_index; }
    // Called by an object repainting itself (CDrawingObject::InvalidateRect):
    // it changed or is about to, so its box is measured again.
    void ObjectRepainting(const CDrawingObject* object)
    {
        if (!m_boundsCapture)
            m_index.MarkStale(object);
    }
    // The area the object repaints (its Invalidate), an unset (NaN) rectangle
    // when it repaints nothing; nothing reaches the views meanwhile.
    CDoubleRect RepaintAreaOf(CDrawingObject& object);

    // ---- selection ----------------------------------------------------------
    void Select(CDrawingObject* object);
    void Deselect(CDrawingObject* object);
    bool IsSelected(CDrawingObject* object) const { return m_selection.count(object) != 0; }
    bool HasSelection() const { return !m_selection.empty(); }
    bool IsSingleSelection() const { return m_selection.size() == 1; }
    CDrawingObject* GetSingleSelection() const;
    SelectionSet::const_iterator GetSelectionBegin() const { return m_selection.begin(); }
    SelectionSet::const_iterator GetSelectionEnd() const { return m_selection.end(); }
    const SelectionSet& GetSelection() const { return m_selection; }
    void UnselectAll();
    void SelectAll();
    void SelectInRect(double x1, double y1, double x2, double y2);
    // Deletes the selected objects with the junction upkeep; a deletion sets
    // the placed symbols' references back to their prefix, unless what goes
    // never joined the sheet (a paste discarded before its drop).
    bool DeleteSelection(bool resetReferences = true);
    void DuplicateSelection();
    void OffsetSelection(double dx, double dy);
    void BringToFront();
    void SendToBack();

    // ---- tool and edited object ---------------------------------------------
    // Ends the current tool and makes tool current; returns it. A tool
    // replaced while one of its own handlers runs (see ToolDispatch) is deleted
    // when the outermost dispatch returns.
    CDrawingObject* SelectTool(std::unique_ptr<CDrawingObject> tool);
    template <class T>
    T* SelectTool(std::unique_ptr<T> tool)
    {
        T* selected = tool.get();
        SelectTool(std::unique_ptr<CDrawingObject>(std::move(tool)));
        return selected;
    }
    CDrawingObject* GetTool() const { return m_tool.get(); }
    // Whether the current tool has been told where the pointer is (a move, a
    // press or a release) since it became current. Until then it stands
    // nowhere in particular, and the views show nothing of it.
    bool IsToolPlaced() const { return m_toolPlaced; }
    void SetEditItem(CDrawingObject* object);
    CDrawingObject* GetEditItem() const { return m_editItem; }

    // Brackets every call into the current tool (the view's mouse and command
    // forwarding), so that a tool may replace itself from its own handler.
    class ToolDispatch {
    public:
        explicit ToolDispatch(CTavrinDoc& sheet);
        ~ToolDispatch();
        ToolDispatch(const ToolDispatch&) = delete;
        ToolDispatch& operator=(const ToolDispatch&) = delete;

    private:
        CTavrinDoc& m_sheet;
    };
    // The view's forwarding of input to the current tool, each under a ToolDispatch.
    void ToolMouseMove(CDoublePoint snapped, CDoublePoint raw);
    void ToolLButtonDown(CDoublePoint snapped, CDoublePoint raw);
    void ToolLButtonUp(CDoublePoint snapped, CDoublePoint raw);
    void ToolLButtonDblClk(CDoublePoint snapped, CDoublePoint raw);
    // OnRButtonUp; when the tool does not keep itself a new select tool is
    // installed, otherwise OnRButtonAction follows. Returns the tool's answer.
    int ToolRButtonUp(CDoublePoint snapped, CDoublePoint raw);
    void ToolContextCommand(int commandId, CDoublePoint lastPoint);
    void ToolFinishDrawing(CDoublePoint pt);

    // ---- gestures -----------------------------------------------------------
    // What one press of the left button does until its release (or a lost
    // capture), a right click with what its menu runs, or one context command
    // is a gesture, and a gesture is one undo step: BeginGesture notes where
    // the history stands and makes the next record open a level; EndGesture
    // makes every level recorded since one step, or none when the sheet saves
    // as it did before (the redo steps it found and the changed mark come back
    // then); CancelGesture takes back what the gesture changed and leaves no
    // step either. Calls nest; only the outermost end counts. The block tools
    // carry a block across presses and keep their own steps: their presses
    // are no gestures.
    void BeginGesture();
    void EndGesture();
    void CancelGesture();
    // What the gesture recorded so far is a step of its own (an edit the
    // press finished on its way: the text typed into a panel's cell); what
    // follows is the gesture's.
    void SplitGesture();
    bool IsInGesture() const { return m_gesture.depth > 0; }

    // ---- repainting and notification ----------------------------------------
    // An edit that changes at least this many objects at once repaints the
    // whole sheet once instead of marking each object's areas stale (which
    // measures every symbol's texts).
    static constexpr std::size_t kRepaintAllFrom = 256;
    void RedrawAllViews();
    // Every view repaints, and every box still holds: for large edits whose
    // changed objects were each marked stale in the index (GetIndex().MarkStale).
    void RepaintAllViews();
    // toolOnly: only what the tool paints over the objects changed there.
    void InvalidateRect(double left, double top, double right, double bottom, int erase, double margin,
                        bool edgesOnly, bool toolOnly = false);
    // object is the tool and is following the mouse with a move that changes
    // nothing but itself (CDrawingObject::MoveChangesOnlyItself).
    bool IsToolFollowingMouse(const CDrawingObject* object) const
    {
        return object && object == m_toolFollowingMouse;
    }
    void NotifySelectionChanged();
    void NotifyContentChanged();
    void UpdateFrameTitles();
    void DrawDetails(CContext& dc);

    // ---- symbols ------------------------------------------------------------
    void ReplaceSymbolId(short oldId, short newId, bool keepFields);

    // ---- geometry -----------------------------------------------------------
    CDoublePoint SnapToPin(const CDoublePoint& p, bool toConnectionPoints, bool toWires, int& onConnection,
                           int& needsJunction);
    // The drag range SnapToPin uses at the current zoom.
    double GetSnapRange() const;

    // ---- paths --------------------------------------------------------------
    static wxString GetFileTitle(const wxString& path);
    wxString MakeRelativePath(const wxString& file) const;
    wxString MakeAbsolutePath(const wxString& file) const;

    // ---- import -------------------------------------------------------------
    bool ImportFile(CStream& stream);
    // Asks for a design file (chooser returns the path, empty on cancel; the
    // default asks through the editor) and imports it.
    bool ImportDesign(bool startTool, std::function<wxString()> chooser = {});

    // ---- undo history -------------------------------------------------------
    void MarkForUndo(int kind, CDrawingObject* object);
    void MarkAddForUndo(CDrawingObject* object) { MarkForUndo(UNDO_ADDED, object); }
    void MarkDeleteForUndo(CDrawingObject* object) { MarkForUndo(UNDO_DELETED, object); }
    void MarkChangeForUndo(CDrawingObject* object) { MarkForUndo(UNDO_CHANGED, object); }
    void MarkSaved() { MarkForUndo(UNDO_CHANGED, nullptr); }
    void MarkSelectionForUndo();
    void MarkSelectionMovedForUndo(double dx, double dy);
    // The options were `before` until the step being recorded (which has
    // recorded something already) replaced them: its undo puts them back.
    void MarkOptionsForUndo(const std::string& before);
    // A command that may change the options (a dialog's OK) starts with
    // BeginOptionsChange, which answers the options as they are and makes
    // what it records from then on a step of its own, and ends with
    // RecordOptionsChange: a change joins what the command recorded
    // already, or is its step alone. Nothing when the options are as they were.
    std::string BeginOptionsChange()
    {
        m_newLevel = 1;
        return OptionsXml();
    }
    void RecordOptionsChange(const std::string& before);
    // The OPTIONS element as the sheet's file holds it, and read back.
    std::string OptionsXml() const;
    void TakeOptionsXml(const std::string& xml);
    void SetNewUndoLevel() { m_newLevel = 1; }
    // Adds to the step being recorded (after its first record) something it
    // changes beside the objects; see CUndoLevel::m_beside. Nothing while no
    // step is open.
    void RecordBesideObjects(std::function<void(bool undoing)> restore);
    // A step of its own that changes only what lies beside the objects (a
    // symbol's part count or drawing mode): one undo takes it back.
    void RecordStepBesideObjects(std::function<void(bool undoing)> restore);
    void DropRedoLevels();
    // Whether an undo or a redo would take back or bring back an edit: the
    // marks a save leaves in the history are no step of their own.
    bool CanUndo() const;
    bool CanRedo() const;
    void Undo(bool once);
    void Redo();
    // Whether the sheet differs from what its design's file holds, as its
    // history tells; a step that changed nothing leaves it as it was.
    bool IsModified() const;
    // False: the sheet is saved now (a saved marker; nothing while an undo
    // copy is made or without a design). Either way the titles are refreshed.
    void SetModifiedFlag(bool modified);
    unsigned GetCurrentUndoLevel() const { return m_currentLevel; }
    // Changes whenever records start going to another level (a level opens,
    // or an undo or redo moves the current one) and while a new level is
    // pending: an edit that keeps state across presses records afresh when
    // this differs from what it saw.
    std::uint64_t GetUndoLevelSerial() const { return m_levelSerial * 2 + (m_newLevel ? 1 : 0); }
    std::size_t GetUndoLevelCount() const { return m_levels.size(); }
    const CUndoLevel& GetUndoLevel(std::size_t index) const { return m_levels.at(index); }

    // ---- change stamp -------------------------------------------------------
    // A number that changes with every edit that can change what the sheet's
    // objects connect: an object added or taken out (error markers aside),
    // recorded for undo, moved with the selection, an undo or redo, the
    // modified mark set or cleared, a symbol replaced. What is worked out from
    // the objects (the connectivity) holds while the stamp stays. Stamps are
    // drawn from one counter for all sheets, so no two states share one.
    std::uint64_t GetChangeStamp() const { return m_changeStamp; }
    // For code that changes objects in place without recording them.
    void NoteChange();

    // ---- the sheet element --------------------------------------------------
    // Errors of the writer or its stream propagate: the caller's write fails.
    void WriteXml(CXMLWriter& writer, ObjectView objects, bool header, bool selectionOnly, bool markResources,
                  bool symbolForm);
    void WriteXml(CXMLWriter& writer, ObserverView<ObjectVector> objects, bool header, bool selectionOnly,
                  bool markResources, bool symbolForm);
    void WriteXmlAll(CXMLWriter& writer, bool header, bool selectionOnly);
    // Errors go to the current file report (CFileReport) and give false; with
    // reportErrors false they propagate instead (readers nested in a larger
    // element leave the report to it). Either way out keeps the objects whose
    // elements were read to their end before the error.
    bool ReadXml(CXMLReader& reader, bool apply, ObjectVector& out, bool onSheetElement, bool readOptions,
                 bool reportErrors = true);
    // ReadXml onto this sheet; the objects read before an error are kept.
    bool LoadXml(CXMLReader& reader, bool onSheetElement, bool reportErrors = true);
    // The text an error of reading or writing a sheet is reported with.
    static wxString ErrorText(const std::exception& error);
    // A design stream with the legacy header goes to the legacy reader; any
    // other is read as XML, its relative file names against pathFolder (the
    // folder of the file read; empty: this sheet's design's folder).
    bool ReadObjects(CStream& stream, bool apply, ObjectVector& out, const wxString& pathFolder = {});
    // Writes the selection (or everything) as a file of one sheet at path;
    // false with *error (which file and why) when it could not be written.
    bool ExportSelectionTo(const wxString& path, bool selectionOnly, wxString* error = nullptr);

    // ---- pictures of the sheet (CSheetPicture) -----------------------------------
    // BMP, 24-bit PNG, JPEG or GIF by the path's extension.
    bool ExportPicture(const wxString& path, int scalePercent, bool blackAndWhite);
    // An 8-bit palette PNG, turned a quarter when asked.
    bool ExportPalettePng(const wxString& path, int scalePercent, bool blackAndWhite, bool quarterTurn);
    // An enhanced metafile at one pixel per design unit, written to path unless
    // the path is empty; the bytes, empty when the file could not be written.
    std::vector<BYTE> ExportMetafile(const wxString& path, bool blackAndWhite);

protected:
    // Placing on the sheets that hold a symbol's drawing (a hierarchical
    // symbol's inside, a symbol being edited): copies of the library
    // element's objects, carried by the block tool.
    void PlaceSymbolAsDrawing(const CLibraryStoreName& name);

private:
    friend class ToolDispatch;

    ObjectPos FindObject(const CDrawingObject* object);
    // Position of the first error marker, or end.
    ObjectPos FirstErrorMarker();
    // The list position at an index counted from the front; indices at or past
    // the error markers answer the first marker (or the end).
    ObjectPos PositionAt(int index);
    // Inserts before the error markers (without undo records); returns the object.
    CDrawingObject* InsertBeforeErrorMarkers(std::unique_ptr<CDrawingObject> object);
    // Every change of the list goes through these two, which keep the
    // objects' indices for undo records up to date.
    ObjectPos ListInsert(ObjectPos at, std::unique_ptr<CDrawingObject> object);
    // Takes the object at pos out of the list and deletes it; the position after it.
    ObjectPos ListErase(ObjectPos pos);
    template <class Range>
    void WriteXmlOf(CXMLWriter& writer, const Range& objects, bool header, bool selectionOnly, bool markResources,
                    bool symbolForm);
    // Forgets every reference the sheet keeps to an object about to be deleted.
    void ForgetObject(CDrawingObject* object);
    // Takes the object at pos out of the list, forgotten by the selection and
    // the edit item, and deletes it.
    void DestroyAt(ObjectPos pos);
    void RecordAt(int kind, CDrawingObject* object, int index);
    std::vector<std::unique_ptr<CDrawingObject>> TakeOutSelection();
    // Index of the object for a record, or -1 when it must not be recorded.
    int IndexForRecord(CDrawingObject* object);
    void RetireTool(std::unique_ptr<CDrawingObject> tool);
    void FlushRetiredTools();
    void Hint(int hint, const doc_invalidrect* object = nullptr);
    // Exchange of a record's copy with the object at pos (undo and redo of a
    // change); true when they differ (always true without compare).
    bool ExchangeChanged(CUndoRecord& record, ObjectPos pos, bool compare);
    // Puts a level's records back in force, in either direction: undoing walks
    // them backwards and reverses additions and deletions, redoing walks them
    // forwards. True when the sheet changed.
    bool ReplayLevel(CUndoLevel& level, bool undoing);
    // Whether the sheet now differs from the state its history holds at
    // `other` (a level below or above the current one): the levels between
    // hold an addition or a deletion, or a changed object whose stored copy
    // differs from the object now at its place.
    bool DiffersFromLevel(std::size_t other) const;
    // Whether the objects or options now save otherwise than at `level`, a
    // level below the current one (the levels above it in force).
    bool SavesOtherwiseThanAt(std::size_t level) const;
    // The levels between the gesture's start and the current one become one.
    void JoinGestureLevels();
    // The gesture changed nothing: its levels go, and the history is as the
    // gesture found it.
    void ForgetGestureLevels();

    std::unique_ptr<CDrawingObject> m_tool;
    int m_nameStep = 1;
    int m_nodeStep = 1;
    CDrawingObject* m_editItem = nullptr;
    CSheetOwner* m_owner;
    wxString m_name;
    CDesignOptions m_options;
    CDesignDetails m_details;
    CTransform m_transform;
    ObjectList m_objects;
    CObjectPositions m_positions{m_objects};
    CSheetIndex m_index;
    // Set while RepaintAreaOf collects an object's repaint rectangles.
    CDoubleRect* m_boundsCapture = nullptr;
    SelectionSet m_selection;
    unsigned m_currentLevel = 0;
    std::vector<CUndoLevel> m_levels;
    int m_newLevel = 0;
    // The level whose state the design's file holds (with the levels up to
    // it in force): the marker of the last load or save, or level 0 for a
    // sheet never saved. Once a new step cuts off the levels that led to it,
    // m_fileReachable is false and the sheet counts as changed until the next
    // save or load. Older saved markers are steps that change nothing.
    std::size_t m_fileLevel = 0;
    bool m_fileReachable = true;
    std::uint64_t m_levelSerial = 0;
    int m_marking = 0;
    // The gesture under way: where the history stood when it began, and the
    // redo levels and file state its first record set aside.
    struct Gesture {
        int depth = 0;
        bool byPress = false;  // opened by a left press, ended by its release
        std::size_t level = 0;
        std::size_t count = 0;  // levels in the history when it began
        bool redoKept = false;
        std::vector<CUndoLevel> redo;
        std::size_t fileLevel = 0;
        bool fileReachable = true;
    };
    Gesture m_gesture;
    CGridSettings m_grid;
    // Error markers in the list, so the common case (none) needs no walk.
    int m_errorMarkers = 0;
    int m_toolDispatchDepth = 0;
    const CDrawingObject* m_toolFollowingMouse = nullptr;
    bool m_toolPlaced = false;
    // Set by LoadXml for the read it starts (not the reads nested in it): the
    // resource entries of a whole sheet keep the ids of its file.
    bool m_wholeSheetRead = false;
    std::vector<std::unique_ptr<CDrawingObject>> m_retiredTools;
    std::uint64_t m_changeStamp = 0;
    // The one counter every sheet's stamps are drawn from.
    static std::atomic<std::uint64_t> s_changeStamps;
};
