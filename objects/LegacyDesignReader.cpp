#include "objects/LegacyDesignReader.h"

#include "model/DesignDetails.h"
#include "model/DesignOptions.h"
#include "model/DocResource.h"
#include "model/GridSettings.h"
#include "model/ListOfFonts.h"
#include "model/ListOfMetaFiles.h"
#include "model/ListOfFillStyles.h"
#include "model/ListOfStyles.h"
#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/DrawingObject.h"
#include "objects/ObjectFactory.h"
#include "platform/FileReport.h"
#include "platform/StringTable.h"

namespace {

// Codes of the object records; their bodies are known only to the classes.
bool IsObjectCode(int code)
{
    return (code >= 15 && code <= 28) || (code >= 32 && code <= 51) || (code >= 135 && code <= 139);
}

[[noreturn]] void Truncated()
{
    throw CStreamException(pelmar::ResourceText(2625));
}

void ReadStringList(CStream& stream)
{
    std::uint16_t count = 0;
    if (!stream.ReadUInt16(count))
        Truncated();
    // Each entry is at least three bytes, and a short stream stops the loop at
    // its end, so the count needs no other bound.
    for (unsigned i = 0; i < count; ++i) {
        std::int16_t number = 0;
        if (!stream.ReadInt16(number))
            Truncated();
        wxString text;
        stream.ReadString(text);
    }
}

void ReadGridRecord(CTavrinDoc& sheet, CStream& stream, bool apply)
{
    std::int32_t spacing = 0;
    std::int32_t snap = 0;
    if (!stream.ReadInt32(spacing) || !stream.ReadInt32(snap))
        Truncated();
    if (apply) {
        // Bounded as a design file's step is: one that is no step at all (0 or
        // below) leaves the sheet's.
        const CGridSettings& grid = sheet.GetGrid();
        sheet.GetGrid().SetSpacing(CGridSettings::BoundedSpacing(static_cast<double>(spacing), grid.GetSpacing()));
        sheet.GetGrid().SetSnap(snap != 0 ? 1 : 0);
    }
}

void ReportLoadError(const wxString& message)
{
    ReportFileText(pelmar::ResourceText(2674, {message.Left(256)}), MB_ICONEXCLAMATION);
}

}  // namespace

CFileHeader::CFileHeader() : m_signature(wxS("Pelmar")), m_version(kCurrentVersion), m_magic(kMagic) {}

void CFileHeader::Read(CStream& stream)
{
    stream.ReadString(m_signature);
    if (!stream.ReadByte(m_version) || !stream.ReadInt16(m_magic))
        Truncated();
}

bool CFileHeader::IsValid(bool showMessages) const
{
    if (m_signature != wxS("Pelmar") || m_magic != kMagic) {
        if (showMessages)
            ReportFileMessage(1002, MB_ICONEXCLAMATION);
        return false;
    }
    if (m_version > kCurrentVersion) {
        if (showMessages)
            ReportFileMessage(1004, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool HasLegacyHeader(CStream& stream)
{
    const int position = stream.GetPosition();
    bool valid = false;
    try {
        CFileHeader header;
        header.Read(stream);
        valid = header.IsValid(false);
    } catch (const std::exception&) {
        valid = false;
    }
    stream.SetPosition(position);
    return valid;
}

bool ReadLegacyRecords(CTavrinDoc& sheet, CStream& stream, bool apply, CTavrinDoc::ObjectVector& out, bool* failed)
{
    const std::size_t before = out.size();
    if (failed)
        *failed = false;
    const CObjectFactory& factory = CObjectFactory::Get();
    CDesignOptions& options = sheet.GetOptions();
    try {
        for (;;) {
            std::uint8_t code = 0;
            if (!stream.ReadByte(code))
                Truncated();
            if (code == 0)
                break;
            switch (code) {
            // Title block and zone frame: an import (no apply) brings neither,
            // as it brings no DETAILS from a design file.
            case 3:
                if (apply) {
                    sheet.GetDetails().ReadBinary(stream);
                } else {
                    CDesignDetails discarded;
                    discarded.ReadBinary(stream);
                }
                break;
            case 7:
                options.GetFontTable().LoadBinaryList(&sheet, stream);
                break;
            case 10:
                options.GetStyleTable().LoadBinaryList(&sheet, stream);
                break;
            case 11:
                options.GetFillTable().LoadBinaryList(&sheet, stream);
                break;
            case 13:
                ReadStringList(stream);
                break;
            case 129:
                if (apply) {
                    sheet.GetDetails().ReadBinaryNew(stream);
                } else {
                    CDesignDetails discarded;
                    discarded.ReadBinaryNew(stream, false);
                }
                ReadGridRecord(sheet, stream, apply);
                break;
            case 130:
                options.GetPictureTable().LoadBinaryList(&sheet, stream);
                break;
            case 131:
                if (apply) {
                    options.ReadBinary(stream);
                } else {
                    CDesignOptions discarded;
                    discarded.ReadBinary(stream);
                }
                break;
            case 132:
                if (CDocResource* symbols = options.GetSymbolTable())
                    symbols->LoadBinaryList(&sheet, stream);
                else
                    throw CStreamException(pelmar::ResourceText(2626));
                break;
            default:
                if (IsObjectCode(code)) {
                    std::unique_ptr<CDrawingObject> object = factory.LoadLegacy(code, &sheet, stream);
                    if (!object)
                        throw CStreamException(pelmar::ResourceText(2627, {wxString::Format(wxS("%d"), code)}));
                    if (!object->IsEmpty())
                        out.push_back(std::move(object));
                }
                // Every other code has no body.
                break;
            }
        }
    } catch (const CStreamException& error) {
        ReportLoadError(error.GetErrorMessage());
        if (failed)
            *failed = true;
    } catch (const CXMLException& error) {
        ReportLoadError(error.GetErrorMessage());
        if (failed)
            *failed = true;
    } catch (const std::exception& error) {
        ReportLoadError(wxString::FromUTF8(error.what()));
        if (failed)
            *failed = true;
    }
    return out.size() > before;
}

bool ReadLegacyObjects(CTavrinDoc& sheet, CStream& stream, bool apply, CTavrinDoc::ObjectVector& out, bool& read)
{
    read = false;
    if (!HasLegacyHeader(stream))
        return false;
    CFileHeader header;
    header.Read(stream);  // read before without error, so it cannot fail now
    read = ReadLegacyRecords(sheet, stream, apply, out);
    return true;
}

bool LoadBinarySheetInto(CTavrinDoc& sheet, CStream& stream, bool* failed)
{
    if (failed)
        *failed = false;
    if (!HasLegacyHeader(stream))
        return false;
    CFileHeader header;
    header.Read(stream);

    // The records are read into a sheet of their own and handed to the new
    // sheet in the sheet element's form, the one road by which a sheet takes
    // loaded objects without undo records. The ids the objects carry travel
    // with the resource entries they refer to, as in a saved design.
    CTavrinDoc source(nullptr);
    CTavrinDoc::ObjectVector objects;
    if (!ReadLegacyRecords(source, stream, true, objects, failed))
        return false;

    CStreamMemory element;
    {
        source.GetOptions().ClearUsedFlags();
        CXMLWriter writer(&element);
        source.WriteXml(writer, ObserverView(objects), true, false, true, false);
    }
    objects.clear();
    element.SetPosition(0);

    CXMLReader reader(&element);
    return sheet.LoadXml(reader, false);
}

std::unique_ptr<CTavrinDoc> LoadBinarySheet(CSheetOwner* owner, CStream& stream, bool* failed)
{
    auto sheet = std::make_unique<CTavrinDoc>(owner);
    if (!LoadBinarySheetInto(*sheet, stream, failed))
        return nullptr;
    return sheet;
}
