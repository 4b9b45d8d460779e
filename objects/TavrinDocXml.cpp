// The sheet element of design files: writing it with its children in order,
// and reading it, with element names dispatched to object classes through the
// object factory.
#include "objects/TavrinDoc.h"

#include "model/DocResource.h"
#include "model/ListOfFonts.h"
#include "model/ListOfMetaFiles.h"
#include "model/ListOfFillStyles.h"
#include "model/ListOfStyles.h"
#include "model/StreamFile.h"
#include "model/StreamMemory.h"
#include "model/XMLException.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/DrawingObject.h"
#include "objects/LegacyDesignReader.h"
#include "objects/ObjectFactory.h"
#include "platform/FileReport.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

namespace {

void ReportError(const std::exception& error)
{
    ReportFileText(CTavrinDoc::ErrorText(error), MB_ICONEXCLAMATION);
}

void WriteGrid(CXMLWriter& writer, const CGridSettings& grid)
{
    writer.AddTag(wxS("GRID"));
    writer.AddAttribute(wxS("spacing"), grid.GetSpacing());
    writer.WriteIntAttribute(wxS("snap"), grid.GetSnap());
    writer.CloseTag();
}

void ReadGrid(CXMLReader& reader, CGridSettings& grid)
{
    grid.ReadXml(reader);
}

}  // namespace

template <class Range>
void CTavrinDoc::WriteXmlOf(CXMLWriter& writer, const Range& objects, bool header, bool selectionOnly,
                            bool markResources, bool symbolForm)
{
    writer.AddTag(GetRootTag());
    if (header) {
        writer.WriteTextElement(wxS("NAME"), m_name);
        writer.AddTag(wxS("DETAILS"));
        m_details.WriteXml(writer);
        WriteGrid(writer, m_grid);
        writer.CloseTag();
    }
    if (markResources) {
        // Every object marks what it uses, also when only the selection is
        // written (the flags are never cleared here).
        for (CDrawingObject* object : objects)
            object->MarkResourcesUsed();
        for (const auto& [element, table] : m_options.DrawingResourceTables())
            table->SaveXmlList(this, element, writer);
    }
    if (header) {
        if (CDocResource* symbols = m_options.GetSymbolTable())
            symbols->SaveXmlList(this, wxS("SYMBOLDEF"), writer);
        m_options.WriteXml(writer);
    }
    // A selection carries the origin only with its marker.
    const auto originChosen = [&] {
        return !selectionOnly || std::any_of(m_selection.begin(), m_selection.end(), [](const CDrawingObject* object) {
                   return object->GetKind() == KIND_ORIGIN;
               });
    };
    if (!symbolForm && m_options.IsOriginSet() && originChosen()) {
        writer.AddTag(wxS("ORIGIN"));
        writer.AddAttribute(wxS("pos"), m_options.GetOrigin());
        writer.CloseTag();
    }
    for (CDrawingObject* object : objects) {
        const int kind = object->GetKind();
        if (kind == KIND_ERROR)
            continue;
        if (!header && object->IsDrawingAid() && !(symbolForm && kind == KIND_ORIGIN))
            continue;
        if (header && kind == KIND_ORIGIN)
            continue;
        if (selectionOnly && !IsSelected(object))
            continue;
        object->SaveXml(writer);
    }
    writer.CloseTag();
}

void CTavrinDoc::WriteXml(CXMLWriter& writer, ObjectView objects, bool header, bool selectionOnly,
                          bool markResources, bool symbolForm)
{
    WriteXmlOf(writer, objects, header, selectionOnly, markResources, symbolForm);
}

void CTavrinDoc::WriteXml(CXMLWriter& writer, ObserverView<ObjectVector> objects, bool header,
                          bool selectionOnly, bool markResources, bool symbolForm)
{
    WriteXmlOf(writer, objects, header, selectionOnly, markResources, symbolForm);
}

void CTavrinDoc::WriteXmlAll(CXMLWriter& writer, bool header, bool selectionOnly)
{
    WriteXml(writer, GetObjects(), header, selectionOnly, true, false);
}

bool CTavrinDoc::ReadXml(CXMLReader& reader, bool apply, ObjectVector& out, bool onSheetElement, bool readOptions,
                         bool reportErrors)
{
    const std::size_t before = out.size();
    // Only LoadXml's own read keeps the file's ids: a drawing read into the sheet
    // in the middle of it (a definition's, a library's) shares equal entries first.
    const bool keepFileIds = std::exchange(m_wholeSheetRead, false);
    bool enteredSheets = false;
    try {
        if (!onSheetElement) {
            wxString name;
            if (!reader.NextTag(name))
                name.clear();
            if (name == wxS("TavroSheets")) {
                reader.IntoTag();
                enteredSheets = true;
                const wxString root = GetRootTag();
                bool found = false;
                while (reader.NextTag(name)) {
                    if (name == root) {
                        found = true;
                        break;
                    }
                }
                if (!found)
                    name.clear();
            }
            if (name != wxS("Tavro") && name != wxS("HierarchicalSymbol") && name != wxS("HierachicalSymbol")) {
                ReportFileMessage(1004, MB_ICONEXCLAMATION);
                return false;
            }
        }

        const CObjectFactory& factory = CObjectFactory::Get();
        CDoublePoint origin;  // unset
        bool firstResource = true;
        auto resourceEntry = [&](CDocResource& table) {
            if (firstResource) {
                // A whole sheet's entries keep the file's ids, so that it saves as it was read.
                m_options.ResetFileIds(keepFileIds);
                firstResource = false;
            }
            table.ReadEntryXml(this, reader);
        };

        reader.IntoTag();
        wxString name;
        while (reader.NextTag(name)) {
            // Compared as views: lengths first, no string made per element.
            const std::wstring_view tag(name.wc_str(), name.length());
            if (tag == L"DETAILS") {
                if (apply)
                    m_details.ReadXml(reader, &m_grid);
            } else if (tag == L"NAME") {
                if (apply)
                    reader.ReadTextElement(m_name);
            } else if (tag == L"GRID") {
                if (apply)
                    ReadGrid(reader, m_grid);
            } else if (tag == L"FONT") {
                resourceEntry(m_options.GetFontTable());
            } else if (tag == L"STYLE") {
                resourceEntry(m_options.GetStyleTable());
            } else if (tag == L"FILL") {
                resourceEntry(m_options.GetFillTable());
            } else if (tag == L"META" || tag == L"IMAGE") {
                resourceEntry(m_options.GetPictureTable());
            } else if (tag == L"SYMBOLDEF") {
                if (CDocResource* symbols = m_options.GetSymbolTable())
                    resourceEntry(*symbols);
            } else if (tag == L"OPTIONS") {
                if (readOptions)
                    m_options.ReadXml(reader);
            } else if (tag == L"ORIGIN" && origin.IsValid()) {
                // Only the first ORIGIN makes an origin marker.
            } else {
                std::unique_ptr<CDrawingObject> object = factory.CreateByName(name, this);
                if (!object && tag == L"HIERACHICAL_SYMBOL")  // the older spelling
                    object = factory.CreateByName(wxS("HIERARCHICAL_SYMBOL"), this);
                if (!object)
                    continue;  // unknown elements are passed over with their content
                object->LoadXml(reader);
                // Kept only once its element is read to its end: an element cut
                // short by damage to the file throws here and is not kept half read.
                reader.SkipToClose();
                if (object->IsEmpty())
                    continue;
                if (object->GetKind() == KIND_ORIGIN)
                    origin = object->a;
                out.push_back(std::move(object));
            }
        }
        reader.OutOfTag();
        if (enteredSheets)
            reader.OutOfTag();
        // Only the drawing of a symbol being edited keeps an origin, and only
        // the load of the whole sheet sets it: a block read into the sheet
        // brings its marker as an object, which sets the origin as it joins.
        // A schematic sheet leaves its options origin alone, so an ORIGIN it
        // was given is not written again.
        if (apply && IsSymbolSheet())
            m_options.SetOrigin(origin);
    } catch (const CXMLException& error) {
        if (!reportErrors)
            throw;
        ReportError(error);
        return false;
    } catch (const CStreamException& error) {
        if (!reportErrors)
            throw;
        ReportError(error);
        return false;
    } catch (const std::runtime_error& error) {
        if (!reportErrors)
            throw;
        ReportError(error);
        return false;
    }
    return out.size() > before;
}

bool CTavrinDoc::LoadXml(CXMLReader& reader, bool onSheetElement, bool reportErrors)
{
    ObjectVector objects;
    // The objects read whole before an error in the file stay on the sheet,
    // whether the error is reported here or passed on: damage loses only what
    // follows it. The resource entries they use were read before them.
    auto take = [&] {
        if (objects.empty())
            return;
        const auto at = FirstErrorMarker();
        for (auto& object : objects)
            ListInsert(at, std::move(object));
        objects.clear();
        m_selection.clear();
        SetModifiedFlag(false);
    };
    bool result = false;
    m_wholeSheetRead = true;
    try {
        result = ReadXml(reader, true, objects, onSheetElement, true, reportErrors);
    } catch (...) {
        take();
        throw;
    }
    take();
    return result;
}

bool CTavrinDoc::ReadObjects(CStream& stream, bool apply, ObjectVector& out, const wxString& pathFolder)
{
    bool read = false;
    if (ReadLegacyObjects(*this, stream, apply, out, read))
        return read;
    CXMLReader reader(&stream);
    reader.SetPathFolder(pathFolder);
    return ReadXml(reader, apply, out, false, true);
}

bool CTavrinDoc::ExportSelectionTo(const wxString& path, bool selectionOnly, wxString* error)
{
    try {
        CStreamFile file(path, CStreamFile::store);
        {
            CXMLWriter writer(&file);
            // The file names the objects hold are written for where the file goes.
            writer.SetPathFolder(pelmar::AbsoluteFolderOf(path));
            WriteXmlAll(writer, true, selectionOnly);
        }
        file.Close();
    } catch (const std::exception& failure) {
        if (error)
            *error = ErrorText(failure);
        return false;
    }
    // Writing a copy elsewhere saves nothing of the design: its modified state stays.
    return true;
}

wxString CTavrinDoc::ErrorText(const std::exception& error)
{
    if (const auto* xml = dynamic_cast<const CXMLException*>(&error))
        return xml->GetErrorMessage();
    if (const auto* stream = dynamic_cast<const CStreamException*>(&error))
        return stream->GetErrorMessage();
    // The standard library's own words are for programmers.
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return pelmar::ResourceText(2654);
    return pelmar::ResourceText(2760, {wxString::FromUTF8(error.what())});
}

std::string CTavrinDoc::OptionsXml() const
{
    CStreamMemory text;
    {
        CXMLWriter writer(&text);
        m_options.WriteXml(writer);
    }
    return std::string(text.View());
}

void CTavrinDoc::TakeOptionsXml(const std::string& xml)
{
    CStreamMemory text;
    text.Write(xml.data(), static_cast<UINT>(xml.size()));
    text.SetPosition(0);
    CXMLReader reader(&text);
    wxString name;
    if (reader.NextTag(name) && name == wxS("OPTIONS"))
        m_options.ReadXml(reader);
}
