#include "symbols/LibraryFile.h"

#include <map>
#include <memory>

#include <wx/filefn.h>

#include "model/FindFile.h"
#include "model/StreamFile.h"
#include "objects/LegacyDesignReader.h"
#include "platform/FileReport.h"
#include "platform/StringTable.h"
#include "symbols/TavrinMultiSymbolDoc.h"

namespace {

// Why a conversion cannot read an element's drawing: the data file does not
// open; it ends before the drawing's offset.
constexpr unsigned kDataFileMissing = 4713;
constexpr unsigned kDataFileShort = 4714;

}  // namespace

CLibraryFile::CLibraryFile() = default;

CLibraryFile::~CLibraryFile() = default;

wxString CLibraryFile::GetDataFileName() const
{
    if (m_dataFileNumber == kIndexHoldsDrawings)
        return IndexFileName(GetPath());
    return FindFileIgnoringExtensionCase(GetPath() + wxString::Format(wxS(".m%02d"), m_dataFileNumber));
}

wxString CLibraryFile::IndexFileName(const wxString& path) { return FindFileIgnoringExtensionCase(path + wxS(".idx")); }

bool CLibraryFile::Create(const wxString& path)
{
    StartReport();
    SetPath(path);
    return true;
}

void CLibraryFile::Open(const wxString& path)
{
    StartReport();
    SetPath(path);
    ClearElements();
    m_dataFileNumber = kIndexHoldsDrawings;
    ReadIndex();
}

void CLibraryFile::ReadIndex()
{
    std::unique_ptr<CStreamFile> index;
    try {
        index = std::make_unique<CStreamFile>(IndexFileName(GetPath()), CStreamFile::load);
    } catch (const std::exception&) {
        Report().Add(1021, MB_ICONEXCLAMATION, {GetPath()});
        return;
    }
    CStreamFile& stream = *index;
    // The header's reader reports through the current report.
    const CFileReportScope scope(Report());
    try {
        CFileHeader header;
        header.Read(stream);
        if (!header.IsValid(true))
            return;
        // The last record of a first name wins.
        std::map<wxString, int> idOfName;
        CLibraryStoreNameSet element(this);
        for (;;) {
            BYTE tag = 0;
            if (!stream.ReadByte(tag))
                break;
            if (tag == kDataFileRecord) {
                BYTE number = 0;
                if (!stream.ReadByte(number))
                    throw CStreamException(pelmar::ResourceText(2634));
                m_dataFileNumber = number;
                continue;
            }
            if (tag != CLibraryStoreNameSet::kIndexShort && tag != CLibraryStoreNameSet::kIndexPlain &&
                tag != CLibraryStoreNameSet::kIndexExtended && tag != CLibraryStoreNameSet::kIndexWithAttributes)
                throw CStreamException(pelmar::ResourceText(
                    2635, {wxString::Format(wxS("%d"), tag), wxString::Format(wxS("%d"), stream.GetPosition() - 1)}));
            element.ReadIndexRecord(stream, tag);
            if (tag == CLibraryStoreNameSet::kIndexWithAttributes) {
                std::uint32_t length = 0;
                if (!stream.ReadUInt32(length))
                    throw CStreamException(pelmar::ResourceText(2636));
                const long long remaining = stream.BytesRemaining();
                if (static_cast<long long>(length) > remaining)
                    throw CStreamException(pelmar::ResourceText(2637, {element.GetEntries().front().m_name}));
                const int position = stream.GetPosition();
                element.SetId(position);
                stream.SetPosition(position + static_cast<int>(length));
            }
            const wxString& first = element.GetEntries().front().m_name;
            auto known = idOfName.find(first);
            if (known != idOfName.end())
                EraseElement(known->second);
            PutElement(element.GetId(), element);
            idOfName[first] = element.GetId();
        }
    } catch (const std::exception& error) {
        ReportReadError(GetPath(), wxString::FromUTF8(error.what()));
    }
}

std::unique_ptr<CStream> CLibraryFile::OpenSymbolStream(const CLibraryStoreNameSet& element)
{
    if (element.GetId() < 0)
        return nullptr;
    std::unique_ptr<CStreamFile> stream;
    try {
        stream = std::make_unique<CStreamFile>(GetDataFileName(), CStreamFile::load);
    } catch (const std::exception&) {
        ReportFileMessage(1021, MB_ICONEXCLAMATION, {GetPath()});
        return nullptr;
    }
    // An offset past the data file's end names no drawing.
    if (element.GetId() >= stream->GetLength())
        return nullptr;
    try {
        stream->SetPosition(element.GetId());
    } catch (const std::exception&) {
        return nullptr;
    }
    return stream;
}

wxString CLibraryFile::DrawingFault(const CLibraryStoreNameSet& element)
{
    const wxString data = GetDataFileName();
    std::unique_ptr<CStreamFile> stream;
    try {
        stream = std::make_unique<CStreamFile>(data, CStreamFile::load);
    } catch (const std::exception&) {
        return pelmar::ResourceText(kDataFileMissing, {data});
    }
    // An element of the index's own records may end it with an empty drawing.
    const long long id = element.GetId();
    const long long length = stream->GetLength();
    if (id < 0 || id > length || (id == length && m_dataFileNumber != kIndexHoldsDrawings))
        return pelmar::ResourceText(kDataFileShort, {data, wxString::Format(wxS("%d"), element.GetId())});
    return {};
}

bool CLibraryFile::DeleteSymbol(const CLibraryStoreNameSet&)
{
    StartReport();
    Report().Add(1114, MB_OK);
    return false;
}

bool CLibraryFile::StoreSymbol(CLibraryStoreNameSet&, CTavrinMultiSymbolDoc&)
{
    StartReport();
    return false;
}

bool CLibraryFile::ConvertTo(CLibraryStore& target)
{
    StartReport();
    if (!target.Create(GetPath())) {
        Report().Append(target.GetReport());
        return false;
    }
    // Everything is copied before the index is renamed: a conversion that
    // fails half-way leaves the legacy library as it was.
    if (!CopyElementsTo(target)) {
        target.DropCreatedFiles();
        return false;
    }
    const wxString index = IndexFileName(GetPath());
    const wxString old = index + wxS(".old");
    // One rename that replaces the copy an earlier conversion kept: when it
    // fails (the index cannot be moved), that copy and the index stay as they
    // were. No copy-and-delete in its place, which could leave both.
    if (wxRename(index, old) != 0) {
        ReportReadError(GetPath(), pelmar::ResourceText(2638));
        target.DropCreatedFiles();
        return false;
    }
    return true;
}
