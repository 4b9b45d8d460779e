// A database library of 10,000 elements: opening it and listing its names,
// the elements bar's filter at each keystroke, reading one element's drawing
// into a definition as placing a symbol does, storing one element into it,
// and the library document's name order over it.
#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "LargeLibrary.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryDoc.h"
#include "symbols/TavrinMultiSymbolDoc.h"
#include "symbols/OpenLibraries.h"
#include "symbols/SymbolChooserList.h"
#include "symbols/SymbolLibrary.h"

namespace {

using bench::File;
using bench::kElements;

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
