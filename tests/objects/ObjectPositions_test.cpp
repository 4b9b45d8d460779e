// The undo records' indices kept with a sheet's list: after any mix of
// additions (at the end, before the error markers, in the middle, at the
// front), removals, exchanges and markers coming and going, every answer
// equals the walk from the front it stands for.
#include <gtest/gtest.h>

#include "objects/DrawError.h"
#include "objects/DrawLine.h"
#include "objects/ObjectPositions.h"
#include "objects/TestRandom.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

using test_random::Random;

namespace {

// The walk the index replaces: the count of objects before it, -1 when an
// error marker comes first, the count before the first marker when absent.
int WalkedIndex(const SheetObjectList& list, const CDrawingObject* object)
{
    int index = 0;
    for (const auto& o : list) {
        if (o.get() == object)
            return index;
        if (o->GetKind() == KIND_ERROR)
            return -1;
        ++index;
    }
    return index;
}

struct Sheet {
    SheetObjectList list;
    CObjectPositions positions{list};

    SheetObjectList::iterator At(int k)
    {
        auto it = list.begin();
        std::advance(it, k);
        return it;
    }
    SheetObjectList::iterator FirstMarker()
    {
        auto it = list.end();
        while (it != list.begin() && (*std::prev(it))->GetKind() == KIND_ERROR)
            --it;
        return it;
    }
    void Insert(SheetObjectList::iterator at, std::unique_ptr<CDrawingObject> object)
    {
        positions.Inserted(list.insert(at, std::move(object)));
    }
    void Erase(SheetObjectList::iterator at)
    {
        positions.Erasing(at);
        list.erase(at);
    }
    void Exchange(SheetObjectList::iterator at)
    {
        std::unique_ptr<CDrawingObject> copy = (*at)->Copy();
        positions.Replaced(at->get(), copy.get());
        *at = std::move(copy);
    }
};

std::unique_ptr<CDrawingObject> NewWire() { return std::make_unique<CDrawLine>(nullptr, KIND_WIRE); }
std::unique_ptr<CDrawingObject> Marker() { return std::make_unique<CDrawError>(nullptr, CDoublePoint(0, 0), 1); }

void ExpectEveryIndexAsWalked(Sheet& sheet, Random& random, const char* after)
{
    // Asked in a random order, so the lazy count is met at every stage.
    std::vector<CDrawingObject*> objects;
    for (const auto& o : sheet.list)
        objects.push_back(o.get());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        CDrawingObject* object = objects[static_cast<std::size_t>(random.Below(static_cast<int>(objects.size())))];
        ASSERT_EQ(sheet.positions.IndexOf(object), WalkedIndex(sheet.list, object)) << after;
    }
    const auto absent = NewWire();
    ASSERT_EQ(sheet.positions.IndexOf(absent.get()), WalkedIndex(sheet.list, absent.get())) << after;
}

TEST(ObjectPositionsTest, EveryAnswerIsTheWalkedIndexThroughRandomChanges)
{
    Sheet sheet;
    Random random(31);
    for (int step = 0; step < 3000; ++step) {
        const int size = static_cast<int>(sheet.list.size());
        const char* what = "";
        switch (random.Below(10)) {
        case 0:
        case 1:
        case 2:
            what = "added before the markers";
            sheet.Insert(sheet.FirstMarker(), NewWire());
            break;
        case 3:
            what = "added in the middle";
            sheet.Insert(sheet.At(random.Below(size + 1)), NewWire());
            break;
        case 4:
            what = "added at the front";
            sheet.Insert(sheet.list.begin(), NewWire());
            break;
        case 5:
            what = "a marker added at the end";
            sheet.Insert(sheet.list.end(), Marker());
            break;
        case 6:
            what = "added behind the markers";
            sheet.Insert(sheet.list.end(), NewWire());
            break;
        case 7:
        case 8:
            what = "taken out";
            if (size > 0)
                sheet.Erase(sheet.At(random.Below(size)));
            break;
        default:
            what = "exchanged for a copy";
            if (size > 0)
                sheet.Exchange(sheet.At(random.Below(size)));
            break;
        }
        // Most steps ask about one object only, as a record does; every
        // hundredth checks them all.
        if (!sheet.list.empty()) {
            CDrawingObject* one = sheet.At(random.Below(static_cast<int>(sheet.list.size())))->get();
            ASSERT_EQ(sheet.positions.IndexOf(one), WalkedIndex(sheet.list, one)) << what << " at step " << step;
        }
        if (step % 100 == 99)
            ExpectEveryIndexAsWalked(sheet, random, what);
        // Now and then the markers go, as a new rules check clears them.
        if (step % 500 == 499) {
            for (auto it = sheet.list.begin(); it != sheet.list.end();) {
                const auto next = std::next(it);
                if ((*it)->GetKind() == KIND_ERROR)
                    sheet.Erase(it);
                it = next;
            }
            ExpectEveryIndexAsWalked(sheet, random, "markers cleared");
        }
    }
    sheet.list.clear();
    sheet.positions.Cleared();
    sheet.Insert(sheet.list.end(), NewWire());
    EXPECT_EQ(sheet.positions.IndexOf(sheet.list.front().get()), 0);
}

// Changes among objects already counted, the way a drag's junction upkeep and
// an undo make them, in long runs: insertions again and again at one place
// (keys between neighbours run out of room), at the front, a marker among
// them, and more removals than are kept as holes. After each change the
// objects around it and the last one answer as the walk does.
TEST(ObjectPositionsTest, LongRunsOfChangesAmongCountedObjectsAnswerAsWalked)
{
    struct Run {
        const char* what;
        int changes;
        // The change number k makes, on a list of at least 100 objects.
        void (*change)(Sheet& sheet, int k);
    };
    const Run runs[] = {
        {"inserted before one object again and again", 200,
         [](Sheet& s, int) {
             // Before the 40th object as counted first: always the same neighbour.
             auto at = s.At(40);
             s.Insert(at, NewWire());
         }},
        {"inserted after one object again and again", 200,
         [](Sheet& s, int k) { s.Insert(s.At(41 + k), NewWire()); }},
        {"inserted at the front", 200, [](Sheet& s, int) { s.Insert(s.list.begin(), NewWire()); }},
        {"taken out and put back in the middle", 5000,
         [](Sheet& s, int k) {
             if (k % 2 == 0)
                 s.Erase(s.At(30 + k % 50));
             else
                 s.Insert(s.At(60 - k % 50), NewWire());
         }},
        {"taken out in the middle", 90, [](Sheet& s, int k) { s.Erase(s.At(10 + k % 7)); }},
        {"a marker put among them", 1, [](Sheet& s, int) { s.Insert(s.At(20), Marker()); }},
    };
    Sheet sheet;
    for (int i = 0; i < 300; ++i)
        sheet.Insert(sheet.list.end(), NewWire());
    for (const Run& run : runs) {
        // Everything counted first, so the changes fall among counted objects.
        ASSERT_EQ(sheet.positions.IndexOf(sheet.list.back().get()), WalkedIndex(sheet.list, sheet.list.back().get()));
        for (int k = 0; k < run.changes; ++k) {
            while (sheet.list.size() < 120)
                sheet.Insert(sheet.FirstMarker(), NewWire());
            run.change(sheet, k);
            for (int at : {0, 9, 10, 20, 21, 39, 40, 41, 42, 60, 100}) {
                CDrawingObject* object = sheet.At(at)->get();
                ASSERT_EQ(sheet.positions.IndexOf(object), WalkedIndex(sheet.list, object))
                    << run.what << ", change " << k << ", object " << at;
            }
            CDrawingObject* last = sheet.list.back().get();
            ASSERT_EQ(sheet.positions.IndexOf(last), WalkedIndex(sheet.list, last)) << run.what << ", change " << k;
        }
    }
}

}  // namespace
