// The library window over a database library of 10,000 elements: opening it
// (document, frame, first paint of the rows in sight) and scrolling one page
// down (the rows that come into sight painted, each preview read from the
// library), and storing one element into the library while the window shows
// it (the store, the window's order rebuilt and its rows painted again).
// Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/scrolwin.h>

#include "LargeLibrary.h"
#include "WxBenchMain.h"
#include "app/Editor.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "symbols/LibraryDoc.h"
#include "symbols/TavrinMultiSymbolDoc.h"
#include "symbols/LibraryStoreNameSet.h"

namespace {

// Whether the rows were painted: every row has a black left edge.
bool RowsPainted(wxScrolledCanvas& rows)
{
    wxClientDC dc(&rows);
    wxColour colour;
    return dc.GetPixel(0, LibraryRowHeight(rows.GetClientSize().y) / 2, &colour) && colour == *wxBLACK;
}

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

// The editor with the large library open (not in the open-library list: the
// window needs only the store).
struct OpenEditor {
    OpenEditor()
    {
        CStartOptions options;
        options.headless = true;
        if (!editor.Start(options))
            return;
        Settle();
        library.Open(bench::File().path);
        started = library.GetElementCount() == bench::kElements;
    }
    ~OpenEditor()
    {
        editor.Stop();
        Settle();
    }
    // The window on the library, shown and painted; null when it did not open.
    wxScrolledCanvas* OpenWindow(CLibraryDocument** document = nullptr)
    {
        CLibraryDocument* opened = OpenLibraryWindow(editor.GetLibraryTemplate(), &library);
        auto* view = opened ? dynamic_cast<CLibraryView*>(opened->GetFirstView()) : nullptr;
        if (!view || !view->GetRowsWindow())
            return nullptr;
        if (document)
            *document = opened;
        // Shown as the event loop shows it, then painted.
        Settle();
        wxScrolledCanvas* rows = view->GetRowsWindow();
        rows->Update();
        return rows;
    }
    void CloseWindows()
    {
        editor.GetDocManager()->CloseDocuments(true);
        Settle();
    }

    CEditor editor;
    CLibraryDb library;
    bool started = false;
};

void BM_LibraryWindowOpenAndScrollOnePage(benchmark::State& state)
{
    OpenEditor open;
    if (!open.started) {
        state.SkipWithError("the editor or the library did not open");
        return;
    }
    for (auto _ : state) {
        wxScrolledCanvas* rows = open.OpenWindow();
        if (!rows) {
            state.SkipWithError("the window did not open");
            break;
        }
        // One page: as many rows as the window shows (the scroll unit is a row).
        int rowsShown = 0;
        LibraryRowHeight(rows->GetClientSize().y, &rowsShown);
        rows->Scroll(0, rowsShown);
        rows->Update();
        state.PauseTiming();
        if (!RowsPainted(*rows) || rows->GetViewStart().y != rowsShown)
            state.SkipWithError("the rows were not painted or not scrolled");
        open.CloseWindows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LibraryWindowOpenAndScrollOnePage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreOneElementWithTheWindowOpen(benchmark::State& state)
{
    OpenEditor open;
    CLibraryDocument* document = nullptr;
    wxScrolledCanvas* rows = open.started ? open.OpenWindow(&document) : nullptr;
    if (!rows) {
        state.SkipWithError("the editor, the library or its window did not open");
        return;
    }
    CTavrinMultiSymbolDoc drawing(&open.library, *open.library.FindElement(1));
    for (auto _ : state) {
        CLibraryStoreNameSet element;
        element.Reset();
        element.GetEntry(0)->m_name = wxS("STORED");
        if (!open.library.StoreSymbol(element, drawing)) {
            state.SkipWithError("the store failed");
            break;
        }
        // The window makes the new element current and paints again.
        rows->Update();
        state.PauseTiming();
        if (!RowsPainted(*rows) || document->GetLibrary().GetCount() != bench::kElements + 1)
            state.SkipWithError("the window does not list the new element");
        open.library.DeleteSymbol(*open.library.FindElement(element.GetId()));
        rows->Update();
        state.ResumeTiming();
    }
    open.CloseWindows();
}
BENCHMARK(BM_StoreOneElementWithTheWindowOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

PELMAR_WX_BENCHMARK_MAIN();
