#include "model/DesignDetails.h"

#include <wx/datetime.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>

#include "model/GridSettings.h"
#include "model/Stream.h"
#include "model/TavrinRegistry.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "platform/FileReport.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"

namespace {

// Settings value names shared with the page and details dialogs.
const wchar_t kPageSize[] = L"PageSize";
const wchar_t kShowDesignRulers[] = L"ShowDesignRulers";
const wchar_t kHorizRulerSize[] = L"HorizRulerSize";
const wchar_t kVertRulerSize[] = L"VertRulerSize";

// The load report's lines about a side out of range: the width's, the height's.
constexpr unsigned kWidthOutside = 4196;
constexpr unsigned kHeightOutside = 4197;

// Design units as millimetres, as the page size dialog shows them.
wxString SideMillimetres(long long units)
{
    return wxString::FromAscii(pelmar::FormatGeneral(static_cast<double>(units) / 5, 15).c_str());
}

std::int32_t NeedInt32(CStream& stream) { return ReadRecordValue<std::int32_t>(stream, 2614); }

BYTE NeedByte(CStream& stream) { return ReadRecordValue<BYTE>(stream, 2614); }

// Size, the six texts and the flag byte shared by both legacy records.
struct LegacyCommon {
    std::int32_t width = 0;
    std::int32_t height = 0;
    wxString texts[6];  // TITLE, AUTHOR, REVISION, DOCNUMBER, ORGANISATION, SHEETS
    BYTE flags = 0;
};

void ReadLegacyCommon(CStream& stream, LegacyCommon& rec)
{
    rec.width = NeedInt32(stream);
    rec.height = NeedInt32(stream);
    for (wxString& text : rec.texts)
        stream.ReadString(text);
    rec.flags = NeedByte(stream);
}

}  // namespace

CDesignDetails::CDesignDetails()
{
    SetDefaults();
}

void CDesignDetails::SetDefaults()
{
    m_showTitleBlock = true;
    m_date = Today();
    m_showRulers = RegReadBool(kShowDesignRulers, true);
    // The settings are the user's to edit; a count outside the range the page
    // dialog accepts would make the frame unreadable or its drawing endless.
    m_horizZones = RegReadInt(kHorizRulerSize, 5, kMinZones, kMaxZones);
    m_vertZones = RegReadInt(kVertRulerSize, 4, kMinZones, kMaxZones);
    // Every program start stores the page size, so a missing value (0, 0) is
    // met only by code running without the application's start work. A size
    // edited by hand past what the page size dialog takes gives the start value.
    const CPoint size = RegReadPoint(kPageSize, CPoint(kDefaultWidth, kDefaultHeight), 0, kMaxSheetSize);
    const bool taken = IsSheetSize(size.x, size.y);
    m_width = taken ? size.x : kDefaultWidth;
    m_height = taken ? size.y : kDefaultHeight;
    m_title = pelmar::LoadResourceString(2773);
    m_author = pelmar::LoadResourceString(2774);
    m_revision = wxS("1.0");
    m_docNumber = wxS("1");
    m_organisation = wxS("2");
    m_sheets = wxS("1");
}

void CDesignDetails::SetRulers(bool show, int vertZones, int horizZones)
{
    m_showRulers = show;
    if (vertZones >= kMinZones && vertZones <= kMaxZones)
        m_vertZones = vertZones;
    if (horizZones >= kMinZones && horizZones <= kMaxZones)
        m_horizZones = horizZones;
    RegWriteBool(kShowDesignRulers, m_showRulers);
    RegWriteInt(kHorizRulerSize, m_horizZones);
    RegWriteInt(kVertRulerSize, m_vertZones);
}

void CDesignDetails::SetRulersFromTexts(bool show, const wxString& horizontal, const wxString& vertical)
{
    const wxScopedCharBuffer digits = horizontal.utf8_str();
    const int horiz =
        static_cast<int>(pelmar::ParseIntegerPrefix(std::string_view(digits.data(), digits.length()), INT_MIN, INT_MAX));
    const wxString letter = vertical.Upper();
    const int vert = letter.empty() ? -1 : static_cast<int>(letter[0].GetValue()) - 64;
    SetRulers(show, vert, horiz);
}

wxString CDesignDetails::FormatHorizZones(int count) { return wxString::Format(wxS("%d"), count); }

wxString CDesignDetails::FormatVertZones(int count) { return wxString(wxUniChar(64 + ClampZones(count))); }

void CDesignDetails::SetSheetSize(int width, int height)
{
    m_width = std::clamp(width, 0, kMaxSheetSize);
    m_height = std::clamp(height, 0, kMaxSheetSize);
}

void CDesignDetails::TakeFileSize(long long width, long long height)
{
    if (IsSheetSize(width, height)) {
        m_width = static_cast<int>(width);
        m_height = static_cast<int>(height);
        return;
    }
    // A side below the smallest page would leave a sheet nothing fits on,
    // whose print fit scale runs into the tens of thousands.
    const auto take = [](long long side, unsigned message) {
        if (IsPageSide(side))
            return static_cast<int>(side);
        const int taken = side < kMinSheetSize ? kMinSheetSize : kMaxSheetSize;
        ReportFileMessage(message, MB_ICONEXCLAMATION,
                          {SideMillimetres(side), SideMillimetres(kMinSheetSize), SideMillimetres(kMaxSheetSize),
                           SideMillimetres(taken)});
        return taken;
    };
    m_width = take(width, kWidthOutside);
    m_height = take(height, kHeightOutside);
}

int CDesignDetails::ClampZones(int count)
{
    return std::clamp(count, kMinZones, kMaxZones);
}

wxString CDesignDetails::ShortenPath(const wxString& path)
{
    if (path.length() < 42)
        return path;
    return wxS("...") + path.Right(41);
}

wxString CDesignDetails::FormatDate(long long secondsSince1970)
{
    const wxDateTime when(static_cast<time_t>(secondsSince1970));
    if (!when.IsValid())
        return wxString();
    return when.Format(wxS("%d %B %Y"));
}

wxString CDesignDetails::Today()
{
    return wxDateTime::Now().Format(wxS("%d %B %Y"));
}

void CDesignDetails::WriteXml(CXMLWriter& writer) const
{
    writer.AddTag(wxS("Size"));
    writer.WriteIntAttribute(wxS("width"), m_width);
    writer.WriteIntAttribute(wxS("height"), m_height);
    writer.CloseTag();

    writer.AddTag(wxS("GUIDES"));
    writer.WriteIntAttribute(wxS("horiz"), m_horizZones);
    writer.WriteIntAttribute(wxS("vert"), m_vertZones);
    writer.CloseTag();

    writer.WriteTextElement(wxS("TITLE"), m_title);
    writer.WriteTextElement(wxS("AUTHOR"), m_author);
    writer.WriteTextElement(wxS("REVISION"), m_revision);
    writer.WriteTextElement(wxS("DOCNUMBER"), m_docNumber);
    writer.WriteTextElement(wxS("ORGANISATION"), m_organisation);
    writer.WriteTextElement(wxS("SHEETS"), m_sheets);
    writer.WriteIntElement(wxS("SHOWS"), (m_showTitleBlock ? 1 : 0) | (m_showRulers ? 2 : 0));
    writer.WriteTextElement(wxS("DATE"), m_date);
}

void CDesignDetails::ReadXml(CXMLReader& reader, CGridSettings* grid)
{
    reader.IntoTag();
    wxString name;
    while (reader.NextTag(name)) {
        if (name == wxS("Size")) {
            long width = m_width;
            long height = m_height;
            // TakeFileSize reports a side outside a sheet's, as the file gave it.
            reader.ReadLongAttribute(wxS("width"), width);
            reader.ReadLongAttribute(wxS("height"), height);
            TakeFileSize(width, height);
        } else if (name == wxS("TITLE")) {
            reader.ReadTextElement(m_title);
        } else if (name == wxS("AUTHOR")) {
            reader.ReadTextElement(m_author);
        } else if (name == wxS("REVISION")) {
            reader.ReadTextElement(m_revision);
        } else if (name == wxS("DOCNUMBER")) {
            reader.ReadTextElement(m_docNumber);
        } else if (name == wxS("ORGANISATION")) {
            reader.ReadTextElement(m_organisation);
        } else if (name == wxS("SHEETS")) {
            reader.ReadTextElement(m_sheets);
        } else if (name == wxS("SHOWS")) {
            int shows = (m_showTitleBlock ? 1 : 0) | (m_showRulers ? 2 : 0);
            reader.ReadIntElement(shows, 0, 3);
            m_showTitleBlock = (shows & 1) != 0;
            m_showRulers = (shows & 2) != 0;
        } else if (name == wxS("GUIDES")) {
            // A hand-edited or damaged file may hold any number here; the frame is
            // drawn with one tick and label per zone, so keep to the dialog's range.
            int count = m_horizZones;
            if (reader.ReadIntAttribute(wxS("horiz"), count, kMinZones, kMaxZones))
                m_horizZones = ClampZones(count);
            count = m_vertZones;
            if (reader.ReadIntAttribute(wxS("vert"), count, kMinZones, kMaxZones))
                m_vertZones = ClampZones(count);
        } else if (name == wxS("DATE")) {
            reader.ReadTextElement(m_date);
        } else if (name == wxS("GRID") && grid) {
            grid->ReadXml(reader);
        }
    }
    reader.OutOfTag();
}

void CDesignDetails::TakeLegacyRecord(int width, int height, const wxString* texts)
{
    TakeFileSize(width, height);
    m_title = texts[0];
    m_author = texts[1];
    m_revision = texts[2];
    m_docNumber = texts[3];
    m_organisation = texts[4];
    m_sheets = texts[5];
}

void CDesignDetails::ReadBinary(CStream& stream)
{
    SetDefaults();
    LegacyCommon rec;
    ReadLegacyCommon(stream, rec);
    const std::int32_t date = NeedInt32(stream);

    TakeLegacyRecord(rec.width, rec.height, rec.texts);
    m_showTitleBlock = rec.flags != 0;
    m_date = FormatDate(date);
}

void CDesignDetails::ReadBinaryNew(CStream& stream, bool asUserDefault)
{
    SetDefaults();
    LegacyCommon rec;
    ReadLegacyCommon(stream, rec);
    wxString date;
    stream.ReadString(date);

    TakeLegacyRecord(rec.width, rec.height, rec.texts);
    m_date = date;
    m_showTitleBlock = (rec.flags & 1) != 0;
    // Files of this form kept 7 zones across and 5 down; opening one makes that
    // the user's default, as it always has.
    if (asUserDefault) {
        SetRulers((rec.flags & 2) != 0, 5, 7);
    } else {
        m_showRulers = (rec.flags & 2) != 0;
        m_vertZones = 5;
        m_horizZones = 7;
    }
}
