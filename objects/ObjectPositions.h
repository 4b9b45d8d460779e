#pragma once
// The index of each object on a sheet's list, for undo records, without a walk
// from the front per record. The objects from the front up to the first one not
// yet counted carry their index (counted lazily, as records ask for them); an
// object added just behind that point (the usual case: added at the end or just
// before the error markers) is counted at once, so recording a paste of n
// objects costs n lookups whatever the size of the sheet. Any other insertion,
// and taking out a counted object, starts the count again from the front.
#include "objects/SheetObjects.h"

#include <cstdint>
#include <unordered_map>

class CObjectPositions {
public:
    using List = SheetObjectList;
    using Pos = List::iterator;

    explicit CObjectPositions(List& list);

    // The object's index counted from the front; -1 when an error marker lies
    // before it (objects behind the markers move as markers come and go); the
    // number of objects before the first marker (or the list's size) when the
    // object is not on the list.
    int IndexOf(const CDrawingObject* object);

    // The list's owner calls these around every change of the list.
    void Inserted(Pos pos);
    void Erasing(Pos pos);
    // now is about to take old's place on the list.
    void Replaced(const CDrawingObject* old, const CDrawingObject* now);
    void Cleared();

private:
    struct Entry {
        int index;
        std::uint32_t epoch;
    };
    bool IsCounted(const CDrawingObject* object) const;
    void StartAgain();

    List& m_list;
    std::unordered_map<const CDrawingObject*, Entry> m_entries;
    // Entries of other epochs are left over from an earlier count.
    std::uint32_t m_epoch = 1;
    // The first object not counted yet (the end, or an error marker, when
    // everything before it is counted), and how many are counted.
    Pos m_next;
    int m_counted = 0;
};
