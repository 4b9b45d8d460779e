/*
 * Holds one picture entry, and in the table's head it holds ownership of every picture in the
 * table. A read creates the picture into m_readPicture. When the entry is handed over,
 * HandOverValue releases it, and the head's Adopt takes it into m_owned, where m_ownedSet stops
 * any picture from being owned twice. The XML form carries a type attribute and UUENCODE data; the
 * binary form is a length-prefixed metafile.
 */
#include "model/ListOfMetaFiles.h"

#include <algorithm>

#include "model/Image2.h"
#include "model/Stream.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "platform/FileReport.h"
#include "platform/StringTable.h"

namespace {

// The load report's line about a picture whose text holds less than its declared size.
constexpr unsigned kPictureCutShort = 4711;

}  // namespace

ListOfMetaFiles::ListOfMetaFiles() = default;
ListOfMetaFiles::ListOfMetaFiles(CImage2* picture) : m_picture(picture) {}
ListOfMetaFiles::~ListOfMetaFiles() = default;

// A null picture, or one the head already owns, is ignored. So a picture shared by several entries
// is deleted only once.
void ListOfMetaFiles::Adopt(CImage2* picture)
{
    if (picture && m_ownedSet.insert(picture).second)
        m_owned.emplace_back(picture);
}

void ListOfMetaFiles::HandOverValue(CDocResource& head)
{
    auto* table = dynamic_cast<ListOfMetaFiles*>(&head);
    if (!table)
        return;
    // Releasing first leaves the head as the only owner. If m_readPicture still held the picture,
    // both this entry and the head would delete it.
    if (m_readPicture)
        m_readPicture.release();  // m_picture is the same object
    table->Adopt(m_picture);
}

void ListOfMetaFiles::SetReadPicture(std::unique_ptr<CImage2> picture)
{
    m_readPicture = std::move(picture);
    m_picture = m_readPicture.get();
}

bool ListOfMetaFiles::IsHeadValue(const CDocResource&) const
{
    // An entry with no picture, or with a picture of zero bytes, counts as the head.
    return !m_picture || m_picture->GetData().empty();
}

void ListOfMetaFiles::WriteValueXml(CXMLWriter& writer) const
{
    if (!m_picture)
        return;
    writer.AddAttribute(wxS("type"), m_picture->GetTypeName());
    m_picture->SaveData(writer);
}

void ListOfMetaFiles::ReadValueXml(CXMLReader& reader, short& fileId)
{
    SetReadPicture(nullptr);
    m_picture = nullptr;
    fileId = ReadResourceFileId(reader);
    wxString type;
    reader.ReadStringAttribute(wxS("type"), type);
    std::unique_ptr<CImage2> picture = CreateImageOfType(type);

    reader.IntoTag();
    wxString name;
    while (reader.NextTag(name)) {
        if (name == wxS("UUENCODE")) {
            std::vector<BYTE> data;
            UINT size = 0;
            const int line = reader.GetLine();
            wxString declared;
            reader.GetAttribute(wxS("size"), declared);
            // A damaged picture damages only itself: it keeps what was decoded (and draws
            // the placeholder when that does not decode), and the sheet reads on.
            if (!reader.GetChildDataBinary(data, size))
                ReportFileMessage(kPictureCutShort, MB_ICONEXCLAMATION,
                                  {wxString::Format(wxS("%d"), line), declared,
                                   wxString::Format(wxS("%u"), size)});
            // Keeps only the bytes that were decoded: if the element declares 5000 bytes and 3000
            // decode, the picture gets 3000.
            data.resize(size);
            picture->SetData(std::move(data));
        }
    }
    reader.OutOfTag();
    SetReadPicture(std::move(picture));
}

void ListOfMetaFiles::ReadValueBinary(CStream& stream)
{
    SetReadPicture(nullptr);
    m_picture = nullptr;
    std::int32_t length = 0;
    if (!stream.ReadInt32(length))
        throw CStreamException(pelmar::ResourceText(2611));
    if (length < 0)
        throw CStreamException(pelmar::ResourceText(2612));

    // Grow with the bytes that really arrive, so a corrupt length cannot make us
    // allocate more than the stream holds.
    constexpr size_t kChunk = 64 * 1024;
    std::vector<BYTE> data;
    size_t left = static_cast<size_t>(length);
    // For example, a length of 150000 reads 65536, then 65536, then 18928 bytes. If the stream
    // ends early, the read throws before the vector grows any further.
    while (left > 0) {
        const size_t want = std::min(left, kChunk);
        const size_t have = data.size();
        data.resize(have + want);
        const UINT got = stream.Read(data.data() + have, static_cast<UINT>(want));
        if (got != want)
            throw CStreamException(pelmar::ResourceText(2611));
        left -= want;
    }
    std::unique_ptr<CImage2> picture = CreateImageOfType(wxS("METAFILE"));
    // A zero length leaves the picture without data, which IsHeadValue treats as the head.
    if (!data.empty())
        picture->SetData(std::move(data));
    SetReadPicture(std::move(picture));
}

