#pragma once
// Keeps wires connected while objects move. Records which wire and bus ends
// must follow the moved objects (the sheet's selection), moves those ends with
// every mouse step, slides the ends of wires attached along a moved wire, keeps
// the junction dots up to date during the drag, and when the drag ends tidies
// the moved wires: zero-length wires are removed, so is a wire lying wholly
// over another (the longer one stays), a moved wire absorbs a collinear wire
// it runs partly over, dots or not, and the collinear wire it now continues.
//
// Used by the select tool and the block drag tool (one each), and by every
// wire, which owns one per end for dragging that end and calls AddObject when
// it is placed.
#include "model/DoublePoint.h"
#include "model/DoubleRect.h"
#include "objects/JunctionUtils.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CDrawingObject;
class CObjectCells;
class CTavrinDoc;

// One object whose points follow the drag.
struct DragRecord {
    int moveA = 0;  // end a follows the drag
    int moveB = 0;  // end b follows the drag
    CDrawingObject* object = nullptr;
    // The line object on whose segment end a lies and slides; null when end a
    // moves with the drag offset. tA is the end's parameter along it.
    CDrawingObject* parentA = nullptr;
    double tA = 0.0;
    CDrawingObject* parentB = nullptr;
    double tB = 0.0;
    int movedA = 0;  // already placed in the current step
    int movedB = 0;

    DragRecord() = default;
    DragRecord(CDrawingObject* o, int a, int b) : moveA(a), moveB(b), object(o) {}
};

class CDragUtils {
public:
    explicit CDragUtils(CTavrinDoc* sheet);
    // Drops the records without tidying.
    virtual ~CDragUtils();
    CDragUtils(const CDragUtils&) = delete;
    CDragUtils& operator=(const CDragUtils&) = delete;

    // Drops the previous records without tidying and stores the dragged area
    // (the rubber band, or a point for a single end). The records are
    // collected by the first move.
    void Begin(const CDoublePoint& corner1, const CDoublePoint& corner2);
    // Moves the selection by the offset, stretching the wires attached to it.
    void Move(const CDoublePoint& offset);
    void Move(double dx, double dy) { Move(CDoublePoint(dx, dy)); }
    // Moves only the selected objects (wires too); the attached wires are
    // recorded for undo and tidied at the end but do not follow.
    void MoveRigid(const CDoublePoint& offset);
    // Turns (modes 2, 3) or mirrors (4) the dragged objects about the centre:
    // the selected objects whole, and every end that follows the drag with
    // them, so the wires stretched to the block stay on its turned pins.
    void Turn(const CDoublePoint& centre, int mode);
    // Ends the drag. Unless cancelled the moved wires are tidied, zero-length
    // wires removed and the junction upkeep applied with tidying. A cancel
    // leaves the geometry as moved and tidies nothing.
    void End(bool cancel);
    // Tidies one freshly placed (or changed) object as if it had been moved.
    void AddObject(CDrawingObject* object);
    // Takes over the records of another drag of the same sheet, which is left
    // idle: one End then tidies what both moved. An object that owns a drag
    // hands its records over so that a tidying which removes the object
    // itself does not end with the drag that is running.
    void Adopt(CDragUtils& other);

    // The sheet destroys the object: when it is recorded, every record is
    // dropped without tidying (the next move collects afresh). Ignored while
    // this drag itself changes the sheet, which keeps its records consistent.
    void Release(const CDrawingObject* object);

    bool IsActive() const { return m_active != 0; }
    CDoubleRect GetArea() const { return CDoubleRect(m_corner1, m_corner2); }
    const std::vector<DragRecord>& GetRecords() const { return m_records; }

private:
    void AddRecord(const DragRecord& r);
    void CollectAlong(CDrawingObject* p, int fa, int fb);
    void CollectAttached(const CDoublePoint& c);
    void Collect();
    // Records everything the drag moves again when the sheet's records now go
    // to another undo level than the one the collection recorded them in.
    void RecordInCurrentLevel();
    // A move of the drag by d: with rigid only the selected objects move.
    void Step(const CDoublePoint& d, bool rigid);
    void MoveWhole(CDrawingObject* o, const CDoublePoint& d);
    // One move step of this many objects begins or ends: a large step marks
    // the whole sheet stale once at its end instead of each object's areas.
    void BeginStep(std::size_t moved);
    void EndStep();
    void MarkStale(CDrawingObject* o);
    void RecordAllInJunctions(bool clearMarks);
    void UpdateChildren(CDrawingObject* parent);
    void Tidy();
    void Flush();
    void AddToDeleteSet(CDrawingObject* o);
    void Clear();
    DragRecord* Find(CDrawingObject* o);

    std::vector<DragRecord> m_records;
    // Wires to remove when the drag ends, in the order they were found.
    std::vector<CDrawingObject*> m_deleteOrder;
    std::unordered_set<CDrawingObject*> m_deleteSet;
    CTavrinDoc* m_sheet;
    int m_active = 0;
    bool m_repaintAll = false;  // within a large step
    // The sheet's undo level serial when the records were last made.
    std::uint64_t m_levelSerial = 0;
    // Non-zero while a move or the end of the drag changes the sheet.
    int m_busy = 0;
    CDoublePoint m_corner1{0.0, 0.0};
    CDoublePoint m_corner2{0.0, 0.0};
    CJunctionUtils m_junctions;
    // Record index by object, and the records whose ends slide along each
    // parent (record index, end 0 = a, 1 = b), so a drag step stays linear.
    std::unordered_map<CDrawingObject*, std::size_t> m_index;
    std::unordered_map<CDrawingObject*, std::vector<std::pair<std::size_t, int>>> m_children;
    // While collecting a large selection: the objects near it by place.
    std::unique_ptr<CObjectCells> m_cells;
    // Answers of the sheet's index, kept for their memory.
    std::vector<CDrawingObject*> m_near;
};
