// A database library of 10,000 elements: opening it and listing its names,
// the elements bar's filter at each keystroke, reading one element's drawing
// into a definition as placing a symbol does, storing one element into it,
// and the library document's name order over it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <wx/init.h>

#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryDoc.h"
#include "symbols/TavrinMultiSymbolDoc.h"
#include "symbols/OpenLibraries.h"
#include "symbols/SymbolChooserList.h"
#include "symbols/SymbolLibrary.h"

namespace {

constexpr int kElements = 10000;

const char* const kDrawing =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tavro>\n"
    "<PIN pos='-10.00000,-4.00000' which='0' elec='0' direction='3' part='0' number='1' show='3' length='10' "
    "number_pos='0' centre_name='0'>IN</PIN>\n"
    "<PIN pos='0.00000,-4.00000' which='0' elec='0' direction='2' part='0' number='2' show='3' length='10' "
    "number_pos='0' centre_name='0'>OUT</PIN>\n"
    "<RECTANGLE a='-8.00000,-8.00000' b='0.00000,0.00000' style='0' fill='0'/>\n</Tavro>\n";

// The library file, made once per run: 10,000 elements of one name and two
// attributes each, written in one transaction.
struct LibraryFile {
    LibraryFile()
    {
        char pattern[] = "/tmp/pelmar-bench-lib-XXXXXX";
        folder = mkdtemp(pattern);
        path = wxString::FromUTF8(folder + "/parts");
        CLibraryDb db;
        db.Create(path);
        sqlite3* handle = nullptr;
        sqlite3_open((folder + "/parts.mdb").c_str(), &handle);
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* symbol = nullptr;
        sqlite3_stmt* name = nullptr;
        sqlite3_stmt* attribute = nullptr;
        sqlite3_prepare_v2(handle, "INSERT INTO Symbol (Data, DrawRotate, DefRotate, Type) VALUES (?, 0, 0, 1)", -1,
                           &symbol, nullptr);
        sqlite3_prepare_v2(handle,
                           "INSERT INTO Name (Name, SymbolID, Type, Reference, ppp, Description, ShowName, ShowRef) "
                           "VALUES (?, ?, 0, 'U?', 1, ?, 0, 0)",
                           -1, &name, nullptr);
        sqlite3_prepare_v2(handle, "INSERT INTO Attribute (NameID, AttName, AttValue, ShowAtt) VALUES (?, ?, ?, 4)",
                           -1, &attribute, nullptr);
        for (int i = 0; i < kElements; ++i) {
            sqlite3_bind_blob(symbol, 1, kDrawing, static_cast<int>(std::char_traits<char>::length(kDrawing)),
                              SQLITE_STATIC);
            sqlite3_step(symbol);
            sqlite3_reset(symbol);
            const sqlite3_int64 symbolId = sqlite3_last_insert_rowid(handle);
            const std::string text = "PART" + std::to_string(i * 7919 % 100000);
            const std::string description = "Generated part number " + std::to_string(i);
            sqlite3_bind_text(name, 1, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(name, 2, symbolId);
            sqlite3_bind_text(name, 3, description.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(name);
            sqlite3_reset(name);
            const sqlite3_int64 nameId = sqlite3_last_insert_rowid(handle);
            for (const char* field : {"VALUE", "FOOTPRINT"}) {
                sqlite3_bind_int64(attribute, 1, nameId);
                sqlite3_bind_text(attribute, 2, field, -1, SQLITE_STATIC);
                sqlite3_bind_text(attribute, 3, text.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(attribute);
                sqlite3_reset(attribute);
            }
        }
        sqlite3_finalize(symbol);
        sqlite3_finalize(name);
        sqlite3_finalize(attribute);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
    }
    ~LibraryFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    wxString path;
};

LibraryFile& File()
{
    static LibraryFile file;
    return file;
}

void BM_OpenDatabaseLibraryAndListNames(benchmark::State& state)
{
    const wxString path = File().path;
    for (auto _ : state) {
        CLibraryDb db;
        db.Open(path);
        size_t names = db.FindMatches(wxString()).size();
        benchmark::DoNotOptimize(names);
        if (names != static_cast<size_t>(kElements))
            state.SkipWithError("the library lists the wrong number of names");
    }
}
BENCHMARK(BM_OpenDatabaseLibraryAndListNames)->Unit(benchmark::kMillisecond);

// One keystroke of the filter per iteration: typed one key at a time, then
// cleared again.
void BM_ChooserFilterPerKeystroke(benchmark::State& state)
{
    DeleteOpenLibraries();
    auto db = std::make_unique<CLibraryDb>();
    db->Open(File().path);
    AddOpenLibrary(std::move(db));
    const wxString typed = wxS("part12");
    CSymbolChooserList list;
    size_t key = 0;
    for (auto _ : state) {
        list.SetFilter(typed.Left(key));
        list.Rebuild();
        benchmark::DoNotOptimize(list.GetShownCount());
        key = (key + 1) % (typed.length() + 1);
    }
    DeleteOpenLibraries();
}
BENCHMARK(BM_ChooserFilterPerKeystroke)->Unit(benchmark::kMillisecond);

// One element's drawing read into a definition, as the preview and placing do.
void BM_LoadOneElementDrawing(benchmark::State& state)
{
    RegisterSymbolLibrary(CObjectFactory::Get());
    CLibraryDb db;
    db.Open(File().path);
    CTavrinDoc sheet(nullptr);
    int id = 1;
    for (auto _ : state) {
        CLibraryStoreNameSet* element = db.FindElement(id);
        id = id % kElements + 1;
        if (!element) {
            state.SkipWithError("missing element");
            break;
        }
        // A re-read element loads its attributes again, as after a reload.
        element->GetEntry(0)->m_attributesLoaded = 0;
        auto definition = element->MakeDefinition(&sheet, 0);
        benchmark::DoNotOptimize(definition.get());
    }
}
BENCHMARK(BM_LoadOneElementDrawing)->Unit(benchmark::kMicrosecond);

// One new element stored into the large library (one transaction, the held
// elements kept up to date without a re-read); each is deleted again
// outside the measured time, so the library keeps its size.
void BM_StoreOneElement(benchmark::State& state)
{
    RegisterSymbolLibrary(CObjectFactory::Get());
    CLibraryDb db;
    db.Open(File().path);
    CTavrinMultiSymbolDoc drawing(&db, *db.FindElement(1));
    for (auto _ : state) {
        CLibraryStoreNameSet element;
        element.Reset();
        element.GetEntry(0)->m_name = wxS("STORED");
        if (!db.StoreSymbol(element, drawing)) {
            state.SkipWithError("the store failed");
            break;
        }
        state.PauseTiming();
        db.DeleteSymbol(*db.FindElement(element.GetId()));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreOneElement)->Unit(benchmark::kMillisecond);

// The library window's order of 10,000 elements, rebuilt as after every
// change of its store.
void BM_LibraryDocOrder(benchmark::State& state)
{
    CLibraryDb db;
    db.Open(File().path);
    CLibraryDoc doc;
    for (auto _ : state) {
        doc.SetStore(&db);
        doc.Refresh();
        benchmark::DoNotOptimize(doc.GetCurrentElement());
        if (doc.GetCount() != kElements)
            state.SkipWithError("the document lists the wrong number of elements");
    }
}
BENCHMARK(BM_LibraryDocOrder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxInitializer init;
    File();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
