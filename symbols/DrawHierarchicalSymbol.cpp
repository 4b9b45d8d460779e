#include "symbols/DrawHierarchicalSymbol.h"

#include <climits>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include <wx/filename.h>

#include "model/StreamFile.h"
#include "model/XMLException.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/ObjectFactory.h"
#include "objects/EditorServices.h"
#include "objects/TavrinDoc.h"
#include "platform/Paths.h"
#include "platform/FileReport.h"
#include "symbols/DrawPin.h"
#include "platform/StringTable.h"

namespace {

const wxString kSymbolSheet = wxS("HierarchicalSymbol");
const wxString kOldSymbolSheet = wxS("HierachicalSymbol");

// Grid comparisons of sums of design units: a difference below this is rounding.
constexpr double kGridTolerance = 1e-9;

// The reader of a sub-design's file, made by the load that walks it: the
// hierarchical symbols read through it belong to that file. It carries the
// chain of files their drawings are read from (outermost first, this file
// last) and the folder their relative file attributes are written against.
class SubDesignReader : public CXMLReader {
public:
    SubDesignReader(CStream* stream, std::vector<std::string> fileChain, const wxString& fileFolder)
        : CXMLReader(stream), chain(std::move(fileChain))
    {
        SetPathFolder(fileFolder);
    }

    const std::vector<std::string> chain;
};

// One spelling of a file, so that "dir/../a.dsn", "./a.dsn" and links to a
// file all compare equal. Empty for an empty path.
std::string CanonicalKey(const wxString& path)
{
    if (path.empty())
        return {};
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path given(pelmar::NormalizeStoredPath(path).utf8_string());
    fs::path absolute = fs::absolute(given, ec);
    if (ec)
        absolute = given;
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    if (ec)
        canonical = absolute.lexically_normal();
    return canonical.string();
}



}  // namespace


// ---- construction -----------------------------------------------------------------

CDrawHierarchicalSymbol::CDrawHierarchicalSymbol(CTavrinDoc* sheet) : CDrawMethod(sheet)
{
    if (m_fields.empty())
        m_fields.resize(1);
    m_fields[0].value = wxS("H?");
    m_fields[0].pos = CDoublePoint(-10, 10);
    m_orientation = 0;
}

CDrawHierarchicalSymbol::~CDrawHierarchicalSymbol() { DeleteDrawing(); }

void CDrawHierarchicalSymbol::DeleteDrawing()
{
    m_drawing.clear();
    m_loaded = 0;
    m_connectionCache.clear();
}

std::unique_ptr<CDrawingObject> CDrawHierarchicalSymbol::Copy() const
{
    auto copy = std::make_unique<CDrawHierarchicalSymbol>(GetSheet());
    copy->CopyFrom(*this);
    copy->m_part = m_part;
    copy->m_orientation = m_orientation;
    copy->m_canScale = m_canScale;
    copy->m_fields = m_fields;
    copy->m_scaleX = m_scaleX;
    copy->m_scaleY = m_scaleY;
    // The copy shows what this one shows: an undo or redo that brings a copy
    // back neither reads the file again nor says again that it is missing.
    // A symbol not read yet leaves its copy to read it when first painted.
    copy->m_designFile = m_designFile;
    copy->m_includedFrom = m_includedFrom;
    copy->m_extent = m_loaded ? m_extent : CDoublePoint(0, 0);
    copy->m_loaded = m_loaded;
    if (m_loaded) {
        for (const auto& object : m_drawing)
            copy->m_drawing.push_back(object->Copy());
    }
    return copy;
}

// ---- loading the drawing ------------------------------------------------------------

void CDrawHierarchicalSymbol::SetPlaceholderExtent()
{
    // A drawing read before stays with its box, so that a failed reload moves
    // no pin off the wires it meets.
    if (m_drawing.empty())
        m_extent = CDoublePoint(-kPlaceholderSize, -kPlaceholderSize);
}

bool CDrawHierarchicalSymbol::WouldIncludeItself(const std::string& key) const
{
    if (key.empty())
        return false;
    if (std::find(m_includedFrom.begin(), m_includedFrom.end(), key) != m_includedFrom.end())
        return true;
    if (const CTavrinDoc* sheet = GetSheet())
        if (const CSheetOwner* design = sheet->GetDesignDocument())
            return CanonicalKey(design->GetDesignPath()) == key;
    return false;
}

bool CDrawHierarchicalSymbol::LoadDesignFile(const wxString& path)
{
    m_loaded = 1;
    const std::string key = CanonicalKey(path);
    if (WouldIncludeItself(key)) {
        ReportFileMessage(kIncludesItselfMessage, MB_ICONEXCLAMATION, {path});
        SetPlaceholderExtent();
        return false;
    }

    std::unique_ptr<CStreamFile> file;
    try {
        // A folder opens for reading here but reads nothing: no file either.
        if (wxFileName::FileExists(path))
            file = std::make_unique<CStreamFile>(path, CStreamFile::load);
    } catch (const CStreamException&) {
        file.reset();
    }
    if (!file) {
        ReportFileText(pelmar::ResourceText(2677, {path}), MB_OK);
        SetPlaceholderExtent();
        return false;
    }

    // Hierarchical symbols inside the drawing belong to this file: they resolve
    // their files against its folder and must not load it (or our chain) again.
    std::vector<std::string> chain = m_includedFrom;
    chain.push_back(key);
    SubDesignReader reader(file.get(), std::move(chain), pelmar::AbsoluteFolderOf(path));
    wxString name;
    if (!reader.NextTag(name) || name != kSheetsXmlRoot) {
        ReportFileMessage(kNoSymbolSheetMessage, MB_ICONEXCLAMATION);
        SetPlaceholderExtent();
        return false;
    }

    // The drawing is read aside and taken only when the file was read through,
    // so that an error leaves the symbol's drawing as it was.
    SymbolDrawing read;
    bool found = false;
    CTavrinDoc* sheet = GetSheet();
    reader.IntoTag();
    while (reader.NextTag(name)) {
        if (name != kSymbolSheet && name != kOldSymbolSheet)
            continue;  // the design's own sheets and anything else
        // The last symbol sheet wins.
        found = true;
        read.clear();
        if (!sheet)
            continue;  // objects cannot exist without a sheet for their resources
        // Errors inside the sheet are the file's errors: they go to our caller
        // with the others, and the file counts as not read.
        CTavrinDoc::ObjectVector objects;
        sheet->ReadXml(reader, false, objects, true, false, false);
        read = std::move(objects);
    }
    reader.OutOfTag();

    // A symbol sheet without objects gives no box either: shown as a file without one.
    if (!found || read.empty()) {
        ReportFileMessage(kNoSymbolSheetMessage, MB_ICONEXCLAMATION);
        SetPlaceholderExtent();
        return false;
    }

    DeleteDrawing();
    m_drawing = std::move(read);
    m_loaded = 1;
    AlignDrawing();

    m_designFile = path;
    if (m_fields.size() < 2)
        m_fields.resize(2);
    CDrawMethodField& design = m_fields[1];
    design.description = wxS("Design");
    design.value = CTavrinDoc::GetFileTitle(path);
    design.type = SHOW_VALUE_ONLY;
    design.show = 0;
    return true;
}

void CDrawHierarchicalSymbol::AlignDrawing()
{
    const CTavrinDoc* sheet = GetSheet();
    const CGridSettings grid = sheet ? sheet->GetGrid() : CGridSettings();
    const double step = grid.GetStep();

    CDoublePoint largest(0, 0);
    CDoublePoint smallest = m_drawing.front()->a;
    CDoublePoint alignment;
    for (const auto& object : m_drawing) {
        for (const CDoublePoint& p : {object->a, object->b}) {
            largest.x = std::max(largest.x, p.x);
            largest.y = std::max(largest.y, p.y);
            smallest.x = std::min(smallest.x, p.x);
            smallest.y = std::min(smallest.y, p.y);
        }
        if (!alignment.IsValid() && object->GetKind() == KIND_PIN) {
            const auto* pin = dynamic_cast<const CDrawPin*>(object.get());
            if (pin && !pin->IsPowerPin())
                alignment = pin->a;
        }
    }

    CDoublePoint hi = grid.SnapPoint(largest);
    CDoublePoint lo = grid.SnapPoint(smallest);
    if (alignment.IsValid()) {
        // Keep the pins' offset from the grid, so that placed copies have their
        // pins on grid points.
        const CDoublePoint snapped = grid.SnapPoint(alignment);
        const CDoublePoint off(alignment.x - snapped.x, alignment.y - snapped.y);
        hi += off;
        lo += off;
    }
    if (largest.x > hi.x + kGridTolerance)
        hi.x += step;
    if (largest.y > hi.y + kGridTolerance)
        hi.y += step;
    if (lo.x > smallest.x + kGridTolerance)
        lo.x -= step;
    if (lo.y > smallest.y + kGridTolerance)
        lo.y -= step;

    // Only the two points move: that is all the box and the placed copy use.
    for (const auto& object : m_drawing) {
        object->a.Subtract(hi);
        object->b.Subtract(hi);
    }
    m_extent = CDoublePoint(lo.x - hi.x, lo.y - hi.y);
    m_connectionCache.clear();
}

bool CDrawHierarchicalSymbol::LoadReportingErrors(const wxString& path)
{
    try {
        return LoadDesignFile(path);
    } catch (const CXMLException& error) {
        ReportFileText(error.GetErrorMessage(), MB_ICONEXCLAMATION);
    } catch (const CStreamException& error) {
        ReportFileText(error.GetErrorMessage(), MB_ICONEXCLAMATION);
    } catch (const std::exception& error) {
        ReportFileText(CTavrinDoc::ErrorText(error), MB_ICONEXCLAMATION);
    }
    // Not tried again until reloaded, cloned or given another file.
    m_loaded = 1;
    SetPlaceholderExtent();
    return false;
}

bool CDrawHierarchicalSymbol::ChooseFile()
{
    CEditorServices::FileRequest request;
    request.extension = wxS("dsn");
    request.wildcard = pelmar::LoadResourceString(3170);
    const wxString path = CEditorServices::Get().ChooseFile(request);
    if (path.empty())
        return false;
    return LoadReportingErrors(path);
}

// ---- placed-symbol operations ---------------------------------------------------------

bool CDrawHierarchicalSymbol::GetDrawing(SymbolDrawingView& out, CDoublePoint& extent)
{
    if (!m_loaded && !LoadReportingErrors(m_designFile)) {
        b = CDoublePoint(a.x + m_extent.x, a.y + m_extent.y);
        return false;
    }
    if (!m_extent.IsValid())
        SetPlaceholderExtent();
    out = SymbolDrawingView(m_drawing);
    extent = ScalePoint(m_extent);
    if (m_orientation & 2)
        b = CDoublePoint(a.x + extent.y, a.y + extent.x);
    else
        b = CDoublePoint(a.x + extent.x, a.y + extent.y);
    m_connectionCache.clear();
    return true;
}

void CDrawHierarchicalSymbol::LoadLinkedFiles()
{
    if (m_loaded)
        return;
    SymbolDrawingView objects;
    CDoublePoint extent;
    GetDrawing(objects, extent);
}

CDoublePoint CDrawHierarchicalSymbol::GetUnscaledExtent() const
{
    return m_extent.IsValid() ? m_extent : CDoublePoint(0, 0);
}

bool CDrawHierarchicalSymbol::IsUndefined()
{
    if (!m_loaded)
        LoadReportingErrors(m_designFile);
    return m_drawing.empty();
}

// ---- painting and commands -------------------------------------------------------------

void CDrawHierarchicalSymbol::Paint(CContext& dc, int state)
{
    CDrawMethod::Paint(dc, state);
    if (IsUndefined()) {
        dc.SelectPen(0, 1, 0x000000, PAINT_NORMAL);
        dc.SelectNullBrush();
        dc.Rectangle(a.x, a.y, b.x, b.y);
    }
}

void CDrawHierarchicalSymbol::OnContextCommand(int commandId, CDoublePoint lastPoint)
{
    switch (commandId) {
    case kOpenCommand:
        CEditorServices::Get().OpenDocument(m_designFile);
        break;
    case kUpdateCommand: {
        Invalidate(1);
        LoadReportingErrors(m_designFile);
        // Brings b in line with the new drawing, so the repaint covers it.
        SymbolDrawingView objects;
        CDoublePoint extent;
        GetDrawing(objects, extent);
        Invalidate(1);
        break;
    }
    default:
        CDrawingObject::OnContextCommand(commandId, lastPoint);
        break;
    }
}

void CDrawHierarchicalSymbol::ShowProperties(int)
{
    CEditorServices::Get().AttachPanel(GetSheet(), *this, CEditorServices::Panel::Properties);
}

void CDrawHierarchicalSymbol::EndEdit()
{
    OnRButtonUp(CDoublePoint(0, 0), CDoublePoint(0, 0));
    CEditorServices::Get().DetachPanel(*this);
}

// ---- the XML element ----------------------------------------------------------------------

wxString CDrawHierarchicalSymbol::ResolveStoredPath(const CXMLReader& reader, const wxString& file) const
{
    // Read from another file than the design's own (a sub-design, an imported
    // design): its attribute was written against that file's folder.
    if (!reader.GetPathFolder().empty())
        return pelmar::MakeAbsoluteIn(reader.GetPathFolder(), file);
    return GetSheet() ? GetSheet()->MakeAbsolutePath(file) : file;
}

void CDrawHierarchicalSymbol::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(GetTag());
    writer.AddAttribute(wxS("pos"), a);
    writer.WriteIntAttribute(wxS("rotate"), m_orientation);
    writer.WriteIntAttribute(wxS("can_scale"), m_canScale);
    writer.AddAttribute(wxS("scale_x"), m_scaleX);
    writer.AddAttribute(wxS("scale_y"), m_scaleY);
    const CTavrinDoc* sheet = GetSheet();
    wxString stored = m_designFile;
    if (const std::optional<wxString>& folder = writer.GetPathFolder())
        stored = pelmar::MakeRelativeIn(*folder, m_designFile);
    else if (sheet)
        stored = sheet->MakeRelativePath(m_designFile);
    writer.AddAttribute(wxS("file"), stored);
    // The design name is taken from the file again when it is loaded.
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        SaveFieldXml(writer, m_fields[i], i == 1 ? wxString() : m_fields[i].value);
    writer.CloseTag();
}

void CDrawHierarchicalSymbol::LoadXml(CXMLReader& reader)
{
    reader.GetAttribute(wxS("pos"), a);
    // The box is known once the drawing is loaded; until then it is the point a.
    b = a;
    int value = 0;
    if (reader.ReadIntAttribute(wxS("rotate"), value, 0, 7))
        SetOrientation(static_cast<std::uint8_t>(value));
    reader.ReadIntAttribute(wxS("can_scale"), m_canScale, 0, 1);
    reader.ReadDoubleAttribute(wxS("scale_x"), m_scaleX, kMinScale, kMaxScale);
    reader.ReadDoubleAttribute(wxS("scale_y"), m_scaleY, kMinScale, kMaxScale);
    wxString file;
    if (reader.ReadStringAttribute(wxS("file"), file))
        m_designFile = ResolveStoredPath(reader, file);
    if (const auto* subDesign = dynamic_cast<const SubDesignReader*>(&reader))
        m_includedFrom = subDesign->chain;

    // The FIELD children replace the constructor's fields one by one.
    std::size_t count = 0;
    reader.IntoTag();
    wxString name;
    while (reader.NextTag(name)) {
        if (name != kFieldTag)
            continue;
        m_fields.resize(++count);
        CDrawMethodField& field = m_fields[count - 1];
        field.type = SHOW_VALUE_ONLY;
        reader.ReadIntAttribute(wxS("type"), field.type, 0, UCHAR_MAX);
        ReadFieldXml(reader, field);
    }
    reader.OutOfTag();
    placing = 0;
}

void RegisterHierarchicalSymbolObjects(CObjectFactory& factory)
{
    auto make = [](CTavrinDoc* sheet) { return std::make_unique<CDrawHierarchicalSymbol>(sheet); };
    factory.RegisterXml(CDrawHierarchicalSymbol::GetTag(), make);
    factory.RegisterXml(CDrawHierarchicalSymbol::GetOldTag(), make);
}
