#pragma once
// The index of each object on a sheet's list, for undo records, without a walk
// from the front per record. The objects from the front up to the first one not
// yet counted carry a key (counted lazily, as records ask for them): the count
// when they were counted, so that keys follow the list. An object added just
// behind that point (the usual case: added at the end or just before the error
// markers) is counted at once, so recording a paste of n objects costs n
// lookups whatever the size of the sheet.
//
// Changes among the counted objects do not start the count again: a counted
// object taken out leaves a hole, an object added among them gets a key
// between its neighbours' (halfway), and an answer is its key corrected by
// the holes and additions before it. A drag whose junction upkeep takes dots
// out and an undo that puts objects back in the middle cost no new count; only
// too many such changes (or keys too close to part) start it again.
#include "objects/ObserverView.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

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
        // A whole number for an object counted in order, a fraction for one
        // added among the counted ones.
        double key;
        std::uint32_t epoch;
        bool added;
    };
    const Entry* Counted(const CDrawingObject* object) const;
    void StartAgain();
    // The index now of an object with the key.
    int Current(double key) const;

    List& m_list;
    std::unordered_map<const CDrawingObject*, Entry> m_entries;
    // Entries of other epochs are left over from an earlier count.
    std::uint32_t m_epoch = 1;
    // The first object not counted yet (the end, or an error marker, when
    // everything before it is counted), and the key it would be counted with.
    Pos m_next;
    int m_counted = 0;
    // Keys of the counted objects taken out since the count began, and of the
    // objects added among the counted ones (still on the list), ascending.
    std::vector<int> m_holes;
    std::vector<double> m_added;
};
