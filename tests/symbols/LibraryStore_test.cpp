// The library store's shared lookups, the memory store's elements and
// streams, and the program's list of open libraries.
#include <gtest/gtest.h>

#include <string>

#include "model/StreamDb.h"
#include "symbols/LibraryTestSupport.h"
#include "symbols/OpenLibraries.h"

using namespace library_test;

namespace {

// Reads until Read returns 0 and appends only the bytes each read reports. With a 7-byte buffer,
// the 13-byte "first drawing" comes back as 7 and then 6 bytes, so the element's bytes are read
// across several calls.
std::string ReadAll(CStream& stream)
{
    std::string text;
    char buffer[7];
    while (UINT got = stream.Read(buffer, sizeof buffer))
        text.append(buffer, got);
    return text;
}

TEST(MemoryLibraryStore, HoldsElementsUnderIdsAndHandsOutTheirDrawings)
{
    CMemoryLibraryStore store;
    // A fresh store reports the default path "Library", the current format and no elements.
    EXPECT_EQ(store.GetPath(), wxS("Library"));
    EXPECT_FALSE(store.IsLegacyFormat());
    EXPECT_EQ(store.GetElementCount(), 0);

    // AddElement returns a reference to the store's own copy, not to the temporary passed in.
    CLibraryStoreNameSet& first = store.AddElement(Element({Name("R", "Resistor")}), BytesOf("first drawing"));
    CLibraryStoreNameSet& second = store.AddElement(Element({Name("C", "Capacitor")}), BytesOf("second"));
    EXPECT_EQ(first.GetId(), 1);
    EXPECT_EQ(second.GetId(), 2);
    EXPECT_EQ(first.GetStore(), &store);
    EXPECT_EQ(first.GetEntries()[0].GetOwner(), &first) << "the stored copy owns its names";

    // A given id is kept; the next free id is one past the largest.
    CLibraryStoreNameSet keyed = Element({Name("L", "Inductor")});
    keyed.SetId(40);
    EXPECT_EQ(store.AddElement(keyed, BytesOf("forty")).GetId(), 40);
    // With ids 1, 2 and 40 taken, the next id is 40 + 1 = 41; the gap from 3 to 39 is not filled.
    EXPECT_EQ(store.AddElementWithoutDrawing(Element({Name("D", "Diode")})).GetId(), 41);
    // The four elements are ids 1, 2, 40 and 41.
    EXPECT_EQ(store.GetElementCount(), 4);

    // Each stream reads the element's bytes from the start, every time.
    for (int round = 0; round < 2; ++round) {
        // Each call opens a new stream at the start, so the second round reads the same 13 bytes
        // as the first.
        std::unique_ptr<CStream> stream = store.OpenSymbolStream(first);
        ASSERT_TRUE(stream);
        // Plain elements carry orientation 0; the database-record form in the next test passes a
        // stored orientation through.
        EXPECT_EQ(stream->GetDefRotate(), 0);
        EXPECT_EQ(ReadAll(*stream), "first drawing");
    }
    // A copy of an element (as a symbol-editor document keeps) gets the same drawing.
    CLibraryStoreNameSet copy = second;
    // The copy is not the store's object, yet OpenStream still reaches the store's bytes for its
    // id.
    std::unique_ptr<CStream> stream = copy.OpenStream();
    ASSERT_TRUE(stream);
    EXPECT_EQ(ReadAll(*stream), "second");
    // Element 41 was added without a drawing, which yields a null stream rather than an empty one.
    EXPECT_EQ(store.OpenSymbolStream(*store.FindElement(41)), nullptr);

    // Replacing an element under its id replaces its drawing too.
    CLibraryStoreNameSet replacement = Element({Name("R2", "")});
    replacement.SetId(1);
    // Id 1 is already taken, so the element there is replaced and its old bytes are dropped.
    store.AddElementWithoutDrawing(replacement);
    EXPECT_EQ(store.FindElement(1)->GetEntries()[0].m_name, wxS("R2"));
    EXPECT_EQ(store.OpenSymbolStream(*store.FindElement(1)), nullptr);
    EXPECT_EQ(store.GetDrawing(1), nullptr);

    EXPECT_TRUE(store.RemoveElement(40));
    // RemoveElement reports whether the id was present; a second removal finds nothing.
    EXPECT_FALSE(store.RemoveElement(40));
    EXPECT_EQ(store.FindElement(40), nullptr);
    // keyed still carries id 40 but was never the store's object; with id 40 gone it opens no
    // stream.
    EXPECT_EQ(store.OpenSymbolStream(keyed), nullptr);

    store.Open(wxS("/libs/analog"));
    EXPECT_EQ(store.GetPath(), wxS("/libs/analog"));
    // Open only changes the path: the three remaining elements, ids 1, 2 and 41, stay.
    EXPECT_EQ(store.GetElementCount(), 3);
}

TEST(MemoryLibraryStore, DatabaseRecordStreamsCarryTheStoredOrientation)
{
    CMemoryLibraryStore store;
    // The DatabaseRecord form wraps the bytes in a read-only CStreamDb whose default rotation is
    // the 3 given here.
    CLibraryStoreNameSet& element = store.AddElement(Element({Name("U", "")}), BytesOf("record bytes"),
                                                     CMemoryLibraryStore::StreamForm::DatabaseRecord, 3);
    std::unique_ptr<CStream> stream = element.OpenStream();
    ASSERT_TRUE(stream);
    auto* record = dynamic_cast<CStreamDb*>(stream.get());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsReadOnly());
    EXPECT_EQ(stream->GetDefRotate(), 3);
    EXPECT_EQ(ReadAll(*stream), "record bytes");
}

TEST(LibraryStore, FindsNamesWithoutRegardToCaseInIdOrder)
{
    CMemoryLibraryStore store;
    CLibraryStoreNameSet later = Element({Name("TL072", "Dual JFET op amp"), Name("LM358", "from the later element")});
    later.SetId(20);
    store.AddElement(later, BytesOf("b"));
    CLibraryStoreNameSet earlier = Element({Name("lm358", "Dual op amp"), Name("LM2904", "")});
    earlier.SetId(10);
    // Id 10 is added after id 20, so the lookups below show that id order, not insertion order,
    // decides.
    store.AddElement(earlier, BytesOf("a"));

    // The first element in id order that holds the name, by any of its names.
    EXPECT_EQ(store.FindNameSetByName(wxS("LM358")), store.FindElement(10));
    EXPECT_EQ(store.FindNameSetByName(wxS("lm2904")), store.FindElement(10));
    EXPECT_EQ(store.FindNameSetByName(wxS("tl072")), store.FindElement(20));
    EXPECT_EQ(store.FindNameSetByName(wxS("LM35")), nullptr) << "whole names only";
    EXPECT_EQ(store.FindNameSetByName(wxS("")), nullptr);

    // Ownership is identity: a copy of an element is not the store's.
    EXPECT_TRUE(store.OwnsNameSet(store.FindElement(20)));
    CLibraryStoreNameSet copy = *store.FindElement(20);
    EXPECT_FALSE(store.OwnsNameSet(&copy));
    EXPECT_FALSE(store.OwnsNameSet(nullptr));

    // The filter walk: elements in id order, names in their order.
    EXPECT_EQ(store.CountMatches(wxS("")), 4);
    EXPECT_EQ(store.CountMatches(wxS("358")), 2);
    // The filter also looks in descriptions. "Dual op amp" and "Dual JFET op amp" contain the
    // text; "from the later element" does not.
    EXPECT_EQ(store.CountMatches(wxS("op amp")), 2);
    EXPECT_EQ(store.CountMatches(wxS("xyz")), 0);
    std::vector<CLibraryStoreName*> matches = store.FindMatches(wxS("358"));
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0]->m_name, wxS("lm358"));
    EXPECT_EQ(matches[0]->GetOwner(), store.FindElement(10));
    EXPECT_EQ(matches[1]->m_name, wxS("LM358"));
    EXPECT_EQ(matches[1]->GetOwner(), store.FindElement(20));
    // GetIndex is the name's place within its element: LM358 is the second name of element 20.
    EXPECT_EQ(matches[1]->GetIndex(), 1);
}

// A store that counts how often its files were let go.
class CountingStore : public CMemoryLibraryStore {
public:
    // The counters live in the fixture and outlive every store, because TearDown deletes the list
    // before the fixture's members go.
    CountingStore(const char* path, std::vector<std::string>* closed, int* deleted)
        : m_closed(closed), m_deleted(deleted)
    {
        Open(wxString::FromUTF8(path));
    }
    ~CountingStore() override { ++*m_deleted; }
    // Records the path instead of closing a file, so the test can check which stores were closed
    // and in what order.
    void Close() override { m_closed->push_back(GetPath().utf8_string()); }

private:
    std::vector<std::string>* m_closed;
    int* m_deleted;
};

class OpenLibraries : public ::testing::Test {
protected:
    // The list is shared by all tests; emptying it here keeps stores from one test out of the
    // next.
    void TearDown() override { DeleteOpenLibraries(); }
    CLibraryStore* Add(const char* path)
    {
        // The list takes ownership and hands back the raw pointer for later comparisons.
        return AddOpenLibrary(std::make_unique<CountingStore>(path, &closed, &deleted));
    }
    std::vector<std::string> closed;
    int deleted = 0;
};

TEST_F(OpenLibraries, KeepsStoresInOrderAndFindsThemByPositionAndPath)
{
    EXPECT_EQ(GetOpenLibraryCount(), 0);
    EXPECT_EQ(GetOpenLibraryAt(0), nullptr);
    CLibraryStore* a = Add("/libs/A");
    CLibraryStore* b = Add("/libs/B");
    // The list keeps duplicates: the same path may be added twice.
    CLibraryStore* again = Add("/libs/A");
    // A null store is refused and the count stays 3.
    EXPECT_EQ(AddOpenLibrary(nullptr), nullptr);
    ASSERT_EQ(GetOpenLibraryCount(), 3);
    EXPECT_EQ(GetOpenLibraryAt(0), a);
    EXPECT_EQ(GetOpenLibraryAt(1), b);
    EXPECT_EQ(GetOpenLibraryAt(2), again);
    EXPECT_EQ(GetOpenLibraryAt(3), nullptr) << "an index equal to the count";
    EXPECT_EQ(GetOpenLibraryAt(-1), nullptr);

    // Paths compare exactly; the first store with the path wins.
    EXPECT_EQ(FindOpenLibraryByPath(wxS("/libs/A")), a);
    EXPECT_EQ(FindOpenLibraryByPath(wxS("/libs/a")), nullptr);
    CMemoryLibraryStore outside;
    outside.Open(wxS("/libs/B"));
    // outside is not in the list; IsLibraryOpen matches it by path alone.
    EXPECT_TRUE(IsLibraryOpen(outside));
    outside.Open(wxS("/libs/C"));
    EXPECT_FALSE(IsLibraryOpen(outside));

    CloseOpenLibraryFiles();
    // Close is called on every store in list order, duplicates included.
    EXPECT_EQ(closed, (std::vector<std::string>{"/libs/A", "/libs/B", "/libs/A"}));

    // Removing deletes the store; a pointer not in the list is left alone.
    RemoveOpenLibrary(b);
    // Only b is destroyed; again moves from position 2 to position 1.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(GetOpenLibraryCount(), 2);
    EXPECT_EQ(GetOpenLibraryAt(1), again);
    RemoveOpenLibrary(&outside);
    RemoveOpenLibrary(nullptr);
    EXPECT_EQ(GetOpenLibraryCount(), 2);
    // outside lives on the stack and is not in the list, so removing it deletes nothing.
    EXPECT_EQ(deleted, 1);

    DeleteOpenLibraries();
    // The two remaining stores are deleted: 1 + 2 = 3.
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(GetOpenLibraryCount(), 0);
}

TEST_F(OpenLibraries, FindsANameInTheFirstLibraryThatHoldsIt)
{
    auto* first = static_cast<CMemoryLibraryStore*>(Add("/libs/first"));
    auto* second = static_cast<CMemoryLibraryStore*>(Add("/libs/second"));
    first->AddElement(Element({Name("7400", "Quad NAND")}), BytesOf("x"));
    CLibraryStoreNameSet& inSecond = second->AddElement(Element({Name("NE555", "Timer"), Name("LM555", "")}),
                                                        BytesOf("y"));
    CLibraryStoreNameSet& shadowed = second->AddElement(Element({Name("7400", "later copy")}), BytesOf("z"));

    // The lookup ignores case and searches the open libraries in list order.
    EXPECT_EQ(FindNameSetInOpenLibraries(wxS("lm555")), &inSecond);
    // Both libraries hold 7400, and the first in the list wins.
    EXPECT_EQ(FindNameSetInOpenLibraries(wxS("7400")), first->FindElement(1));
    EXPECT_EQ(FindNameSetInOpenLibraries(wxS("unknown")), nullptr);

    EXPECT_TRUE(IsNameSetInOpenLibrary(&inSecond));
    // shadowed cannot be reached by name while first is open, but it is still an open library's
    // own object.
    EXPECT_TRUE(IsNameSetInOpenLibrary(&shadowed));
    CLibraryStoreNameSet copy = inSecond;
    EXPECT_FALSE(IsNameSetInOpenLibrary(&copy));

    RemoveOpenLibrary(first);
    // With first gone, the second library's 7400 is the first match.
    EXPECT_EQ(FindNameSetInOpenLibraries(wxS("7400")), &shadowed);
}

}  // namespace
