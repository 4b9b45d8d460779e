/*
 * Holds one library element's drawing as object lists on a private scratch CTavrinDoc. There is
 * either one list shared by all parts or one list per part, as m_perPart tells. Loading goes
 * through CDesignFileSymbol or the XML readers, copying each object onto the document's own sheet.
 * Writing emits the drawing XML, and ToBytes wraps it as a whole document in memory.
 */
#include "symbols/LibraryDrawing.h"

#include <utility>

#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/TavrinDoc.h"
#include "symbols/DesignFileSymbol.h"

// The sheet exists from construction, so every reader and copy has one to bind objects to.
CLibraryDrawing::CLibraryDrawing() : m_sheet(std::make_unique<CTavrinDoc>(nullptr)) {}

// The objects are bound to the sheet: they go first.
CLibraryDrawing::~CLibraryDrawing() { m_drawings.clear(); }

bool CLibraryDrawing::LoadFrom(const CLibraryStoreNameSet& element)
{
    std::unique_ptr<CStream> stream = element.OpenStream();
    if (!stream) {
        m_drawings.clear();
        m_perPart = false;
        return false;
    }
    return LoadFrom(*stream);
}

bool CLibraryDrawing::LoadFrom(CStream& stream)
{
    // The definition's reader knows every form a store may hold; the drawings
    // are taken over from it.
    CDesignFileSymbol reader;
    const bool ok = reader.ReadDrawing(m_sheet.get(), stream);
    m_drawings.clear();
    // The drawings were cleared first, so a failed read leaves an empty, shared drawing.
    m_perPart = ok && reader.HasDrawingPerPart();
    if (!ok)
        return false;
    for (const SymbolDrawing& drawing : reader.GetPartDrawings()) {
        SymbolDrawing copy;
        for (const auto& object : drawing)
            if (auto duplicate = CopyObjectForSheet(*object, m_sheet.get()))
                copy.push_back(std::move(duplicate));
        m_drawings.push_back(std::move(copy));
    }
    return true;
}

void CLibraryDrawing::SetSharedDrawing(SymbolDrawing objects)
{
    m_drawings.clear();
    m_drawings.push_back(std::move(objects));
    m_perPart = false;
}

void CLibraryDrawing::ReadSharedDrawing(CXMLReader& reader)
{
    SymbolDrawing objects;
    ReadSymbolDrawingElement(m_sheet.get(), reader, objects, false);
    m_drawings.clear();
    m_drawings.push_back(std::move(objects));
    m_perPart = false;
}

void CLibraryDrawing::ReadPartDrawings(CXMLReader& reader)
{
    std::vector<SymbolDrawing> parts;
    reader.IntoTag();
    wxString child;
    while (reader.NextTag(child)) {
        // Each "Tavro" child becomes one part, in file order; any other child is skipped.
        if (child != wxS("Tavro"))
            continue;
        parts.emplace_back();
        ReadSymbolDrawingElement(m_sheet.get(), reader, parts.back(), false);
    }
    reader.OutOfTag();
    m_drawings = std::move(parts);
    m_perPart = true;
}

void CLibraryDrawing::WriteXml(CXMLWriter& writer) const
{
    if (m_perPart) {
        writer.AddTag(wxS("TavroSheets"));
        for (const SymbolDrawing& objects : m_drawings)
            WriteLibraryDrawingElement(m_sheet.get(), writer, objects);
        writer.CloseTag();
    } else if (m_drawings.empty()) {
        // An empty drawing still writes one element, so the result always holds a drawing.
        WriteLibraryDrawingElement(m_sheet.get(), writer, SymbolDrawing());
    } else {
        WriteLibraryDrawingElement(m_sheet.get(), writer, m_drawings.front());
    }
}

std::vector<BYTE> CLibraryDrawing::ToBytes() const
{
    CStreamMemory stream;
    {
        // The writer's scope ends before the data is taken, so whatever it writes on destruction
        // is included.
        CXMLWriter writer(&stream);
        WriteXml(writer);
    }
    const CByteArray& data = stream.GetData();
    return std::vector<BYTE>(data.begin(), data.end());
}

bool CLibraryDrawing::IsEmpty() const
{
    // A drawing with no parts at all counts as empty.
    for (const SymbolDrawing& objects : m_drawings)
        if (!objects.empty())
            return false;
    return true;
}
