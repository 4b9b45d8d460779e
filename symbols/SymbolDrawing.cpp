#include "symbols/SymbolDrawing.h"

#include "model/DesignOptions.h"
#include "model/DocResource.h"
#include "model/ListOfFonts.h"
#include "model/ListOfMetaFiles.h"
#include "model/ListOfFillStyles.h"
#include "model/ListOfStyles.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/DrawSquare.h"
#include "objects/DrawingObject.h"
#include "objects/LegacyDesignReader.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"
#include "symbols/DrawPin.h"

namespace {

// Hands objects read into a sheet's vector over to a drawing list.
void Release(CTavrinDoc::ObjectVector& objects, SymbolDrawing& out)
{
    out.reserve(out.size() + objects.size());
    for (auto& object : objects)
        out.push_back(std::move(object));
    objects.clear();
}

// The sheet's origin survives reading a drawing into it: an origin marker of a
// symbol drawing belongs to the drawing (it gives the variant's origin point),
// never to the sheet that holds the definition.
class KeepOrigin {
public:
    explicit KeepOrigin(CTavrinDoc& sheet) : m_sheet(sheet), m_origin(sheet.GetOptions().IsOriginSet()
                                                                          ? sheet.GetOptions().GetOrigin()
                                                                          : CDoublePoint())
    {
    }
    ~KeepOrigin() { m_sheet.GetOptions().SetOrigin(m_origin); }
    KeepOrigin(const KeepOrigin&) = delete;
    KeepOrigin& operator=(const KeepOrigin&) = delete;

private:
    CTavrinDoc& m_sheet;
    CDoublePoint m_origin;
};

}  // namespace

void ReadSymbolDrawingElement(CTavrinDoc* sheet, CXMLReader& reader, SymbolDrawing& out, bool takeSheetChildren)
{
    // Objects take their resources from a sheet; without one the element is
    // passed over.
    if (!sheet)
        return;
    CTavrinDoc::ObjectVector objects;
    {
        // A drawing met in the middle of a file's load (a definition's) may
        // carry tables of its own: the objects after it keep the file's ids.
        const KeepResourceFileIds ids(sheet);
        KeepOrigin origin(*sheet);
        sheet->ReadXml(reader, takeSheetChildren, objects, true, true, false);
    }
    Release(objects, out);
}

void WriteSymbolDrawingElement(CTavrinDoc* sheet, CXMLWriter& writer, const SymbolDrawing& objects)
{
    if (sheet) {
        sheet->WriteXml(writer, SymbolDrawingView(objects), false, false, false, true);
        return;
    }
    // The same objects-only form without a sheet to name the root.
    writer.AddTag(wxS("Tavro"));
    for (const auto& object : objects) {
        const int kind = object->GetKind();
        if (kind == KIND_ERROR || (object->IsDrawingAid() && kind != KIND_ORIGIN))
            continue;
        object->SaveXml(writer);
    }
    writer.CloseTag();
}

void WriteLibraryDrawingElement(CTavrinDoc& sheet, CXMLWriter& writer)
{
    // Only what the objects use: the tables keep every entry ever loaded.
    sheet.GetOptions().ClearUsedFlags();
    sheet.WriteXml(writer, sheet.GetObjects(), false, false, true, true);
}

namespace {

// The tables whose ids a sheet's load maps, in a fixed order.
std::vector<CDocResource*> MappedTables(CTavrinDoc& sheet)
{
    CDesignOptions& options = sheet.GetOptions();
    std::vector<CDocResource*> tables = {&options.GetFontTable(), &options.GetStyleTable(), &options.GetFillTable(),
                                         &options.GetPictureTable()};
    if (CDocResource* symbols = options.GetSymbolTable())
        tables.push_back(symbols);
    return tables;
}

}  // namespace

KeepResourceFileIds::KeepResourceFileIds(CTavrinDoc* sheet) : m_sheet(sheet)
{
    if (m_sheet)
        for (CDocResource* table : MappedTables(*m_sheet)) {
            m_ids.push_back(table->GetFileIds());
            m_keep.push_back(table->KeepsFileIds());
        }
}

KeepResourceFileIds::~KeepResourceFileIds()
{
    if (!m_sheet)
        return;
    const std::vector<CDocResource*> tables = MappedTables(*m_sheet);
    for (size_t i = 0; i < tables.size() && i < m_ids.size(); ++i)
        tables[i]->RestoreFileIds(m_ids[i], m_keep[i]);
}

bool ReadLegacySymbolDrawing(CTavrinDoc* sheet, CStream& stream, SymbolDrawing& out)
{
    if (!HasLegacyHeader(stream))
        return false;
    if (!sheet)
        throw CStreamException(pelmar::ResourceText(2643));
    CTavrinDoc::ObjectVector objects;
    bool read = false;
    {
        // Only the objects are wanted: the sheet keeps its own options and
        // grid, and the load it is in the middle of keeps its file ids.
        const KeepResourceFileIds ids(sheet);
        if (!ReadLegacyObjects(*sheet, stream, false, objects, read) || !read)
            throw CStreamException(pelmar::ResourceText(2644));
    }
    Release(objects, out);
    return true;
}

void MakePlaceholderDrawing(CTavrinDoc* sheet, SymbolDrawing& out)
{
    auto square = std::make_unique<CDrawSquare>(sheet, KIND_RECTANGLE);
    square->a = CDoublePoint(0, 0);
    square->b = CDoublePoint(-40, -40);
    square->placing = 0;
    out.push_back(std::move(square));
}

std::unique_ptr<CDrawingObject> CopyObjectForSheet(CDrawingObject& object, CTavrinDoc* sheet)
{
    // The copy is made as the object would be on that sheet (a pin copied
    // onto a hierarchical sheet hides its number).
    CTavrinDoc* own = object.GetSheet();
    object.SetSheet(sheet);
    std::unique_ptr<CDrawingObject> copy;
    try {
        copy = object.Copy();
    } catch (...) {
        object.SetSheet(own);
        throw;
    }
    object.SetSheet(own);
    if (copy)
        copy->SetSheet(sheet);
    return copy;
}

bool IsHiddenPowerPin(const CDrawingObject& object)
{
    if (object.GetKind() != KIND_PIN)
        return false;
    const auto* pin = dynamic_cast<const CDrawPin*>(&object);
    if (!pin || !pin->IsPowerPin())
        return false;
    const CTavrinDoc* sheet = pin->GetSheet();
    return !(sheet && sheet->IsSymbolSheet());
}
