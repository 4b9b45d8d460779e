// Writing and reading back a large design-like XML document: many small
// elements with typed attributes, some text elements and one large binary block.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/DoublePoint.h"
#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"

namespace {

constexpr int kElements = 250000;
// 18 × 1024 × 1024 = 18,874,368 bytes, the one large binary block that follows the wires.
constexpr size_t kBinaryBytes = 18 * 1024 * 1024;

const std::vector<BYTE>& Binary()
{
    // Built once, on the first call, so neither benchmark's timed loop pays for filling the block.
    static std::vector<BYTE> bin = [] {
        std::vector<BYTE> b(kBinaryBytes);
        unsigned x = 12345;
        for (auto& v : b) {
            x = x * 1103515245u + 12345u;
            v = static_cast<BYTE>(x >> 16);
        }
        return b;
    }();
    return bin;
}

// The nesting is TavroSheets, then SHEET, then 250,000 WIRE elements and one IMAGE; BM_XmlRead
// walks exactly this shape, so a change here must be mirrored there.
void WriteDocument(CStream& s)
{
    CXMLWriter w(&s);
    w.AddComment(wxS("Pelmar benchmark"));
    w.AddTag(wxS("TavroSheets"));
    w.AddTag(wxS("SHEET"));
    w.WriteIntAttribute(wxS("id"), 1);
    for (int i = 0; i < kElements; ++i) {
        w.AddTag(wxS("WIRE"));
        w.AddAttribute(wxS("a"), CDoublePoint(i * 5.0, i * 2.5));
        w.AddAttribute(wxS("b"), CDoublePoint(i * 5.0 + 50, i * 2.5));
        w.AddColorAttribute(wxS("color"), 0x208000u);
        w.WriteIntAttribute(wxS("style"), i % 7);
        // Every tenth wire gets a NAME child (25,000 in all) whose text holds characters XML
        // requires escaped.
        if (i % 10 == 0)
            w.WriteTextElement(wxS("NAME"), wxS("net & name <") + CXMLWriter::ToString(i));
        w.CloseTag();
    }
    w.AddTag(wxS("IMAGE"));
    w.AddChildDataBinary(Binary().data(), static_cast<UINT>(Binary().size()));
    w.CloseTag();
    // The last two closes end SHEET and then TavroSheets, after IMAGE was closed.
    w.CloseTag();
    w.CloseTag();
}

// The read benchmark's input, written once outside any timed loop.
const CStreamMemory& Document()
{
    static CStreamMemory doc = [] {
        CStreamMemory s;
        WriteDocument(s);
        return s;
    }();
    return doc;
}

void BM_XmlWrite(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        CStreamMemory s;
        WriteDocument(s);
        // Only the last iteration's size is kept; every iteration writes the same document, so any
        // one gives the same size.
        bytes = s.GetData().size();
        benchmark::DoNotOptimize(s.GetData().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["doc_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_XmlRead(benchmark::State& state)
{
    CStreamMemory s;
    // The read works on its own copy and rewinds it each iteration.
    s.GetData() = Document().GetData();
    long checksum = 0;
    for (auto _ : state) {
        s.SetPosition(0);
        CXMLReader r(&s);
        wxString name, text;
        CDoublePoint a, b;
        COLORREF color = 0;
        int style = 0;
        r.NextTag(name);
        r.IntoTag();
        r.NextTag(name);
        r.IntoTag();
        while (r.NextTag(name)) {
            if (name == wxS("WIRE")) {
                r.GetAttribute(wxS("a"), a);
                r.GetAttribute(wxS("b"), b);
                r.GetColorAttribute(wxS("color"), color);
                r.ReadIntAttribute(wxS("style"), style);
                // The checksum, fed to DoNotOptimize, keeps the parsed values from being optimised
                // away.
                checksum += style;
                r.IntoTag();
                while (r.NextTag(name))
                    r.ReadTextElement(text);
                r.OutOfTag();
            } else if (name == wxS("IMAGE")) {
                r.IntoTag();
                r.NextTag(name);
                std::vector<BYTE> data;
                UINT size = 0;
                r.GetChildDataBinary(data, size);
                // One middle byte of the block joins the checksum, so the binary read cannot be
                // skipped.
                checksum += data[size / 2];
                r.NextTag(name);
                r.OutOfTag();
            }
        }
        r.OutOfTag();
    }
    benchmark::DoNotOptimize(checksum);
    state.SetBytesProcessed(static_cast<int64_t>(s.GetData().size()) * state.iterations());
}

}  // namespace

// A fixed three iterations, since each one handles the whole document of tens of megabytes.
BENCHMARK(BM_XmlWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XmlRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
