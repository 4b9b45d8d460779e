/*
 * Holds a sheet's design options: grid and unit switches, analysis parameters, colours, pin and
 * snapping preferences, and the resource tables for fonts, line styles, fills, pictures and
 * symbols. Init builds each table with its default entries and reads the preferences from the
 * stored settings. The symbol table comes from a factory set process-wide through
 * SetSymbolTableFactory and stays null when none is set. The Add, Find, Map and Mark wrappers
 * forward to the tables, and ResetFileIds and ClearUsedFlags reach every table. XML keeps grid,
 * units, parameters and colours; the binary record gives only grid and units.
 */
#include "model/DesignOptions.h"

#include "model/DocResource.h"
#include "model/DrawDevice.h"
#include "model/GridUnits.h"
#include "model/Image2.h"
#include "model/ListOfFonts.h"
#include "model/ListOfMetaFiles.h"
#include "model/ListOfFillStyles.h"
#include "model/ListOfStyles.h"
#include "model/Stream.h"
#include "model/TavrinRegistry.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "platform/NumberText.h"
#include "platform/SaturatingMath.h"
#include "platform/StringTable.h"

#include <atomic>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// "%9.02f" in the C number format.
wxString Fixed9(double v)
{
    // Padded on the left with spaces to nine characters; longer text is kept whole, so 1234567.5
    // gives the ten characters 1234567.50.
    wxString s = wxString::FromAscii(pelmar::FormatFixed(v, 2).c_str());
    if (s.length() < 9)
        s.Prepend(wxString(' ', 9 - s.length()));
    return s;
}

}  // namespace

// Atomic so the factory pointer can be stored and loaded from different threads without a data
// race.
std::atomic<CDesignOptions::SymbolTableFactory> CDesignOptions::s_symbolTableFactory{nullptr};

void CDesignOptions::SetSymbolTableFactory(SymbolTableFactory factory)
{
    s_symbolTableFactory.store(factory);
}

CDesignOptions::CDesignOptions()
    : m_fonts(std::make_unique<ListOfFonts>()),
      m_styles(std::make_unique<ListOfStyles>()),
      m_fills(std::make_unique<ListOfFillStyles>()),
      m_pictures(std::make_unique<ListOfMetaFiles>())
{
    // The strings are "none" from the start; every other parameter waits for Init.
    for (const CAnalysisParameterInfo& info : AnalysisParameterTable())
        if (info.kind == CAnalysisParameterInfo::Text)
            this->*info.textMember = wxS("none");
}

CDesignOptions::~CDesignOptions() = default;

void CDesignOptions::Init(CTavrinDoc* sheet)
{
    // Parameters are reset first; the tables below then replace those made by the constructor.
    SetParameterDefaults();
    m_owner = sheet;

    // Fonts: the head (id 0), then the same font (id 1; the head's file id is still
    // 0, so nothing merges into it) and a small italic one (id 2).
    LOGFONT font = ListOfFonts::DefaultLogFont();
    m_fonts = std::make_unique<ListOfFonts>(font);
    m_fonts->Add(new ListOfFonts(font), -1);
    font.lfHeight = -10;
    font.lfItalic = 1;
    m_fonts->Add(new ListOfFonts(font), -1);

    m_styles = std::make_unique<ListOfStyles>(LineStyleRecord{0, 1, 0});
    m_styles->Add(new ListOfStyles(LineStyleRecord{1, 1, 0}), -1);

    m_fills = std::make_unique<ListOfFillStyles>(FillStyleRecord{-1, 0});
    m_fills->Add(new ListOfFillStyles(FillStyleRecord{0, 0}), -1);

    m_pictures = std::make_unique<ListOfMetaFiles>();

    // A new sheet takes the user's preferred switches and pin defaults.
    m_showGrid = RegReadBool(wxS("ShowGrid"), false) ? 1 : 0;
    // The preferences come from stored settings, with the bounds given here.
    m_units = RegReadIntOrDefault(wxS("Units"), grid_units::kMillimetres, grid_units::kMillimetres, grid_units::kInches);
    // A pin keeps 16 bits of its length (what its panel takes).
    m_pinLength = RegReadInt(wxS("PinLength"), 20, 0, SHRT_MAX);
    m_pinNumberPos = RegReadInt(wxS("PinNumberPos"), 0, -SHRT_MAX, SHRT_MAX);
    m_autoDrag = RegReadBool(wxS("AutoDrag"), true) ? 1 : 0;
    m_autoJunc = RegReadBool(wxS("AutoJunc"), true) ? 1 : 0;
    m_autoSnap = RegReadBool(wxS("AutoSnap"), true) ? 1 : 0;
    m_autoRef = RegReadBool(wxS("AutoRef"), true) ? 1 : 0;
    // Whatever the settings hold, snapping looks only so far.
    m_autoDragRange = RegReadInt(wxS("AutoDragRange"), 15, 0, grid_units::kMaxRange);

    // The head is the placeholder definition that unknown symbol ids resolve to.
    const SymbolTableFactory makeSymbolTable = s_symbolTableFactory.load();
    // Without a factory the symbol table is null, which every symbol method below checks.
    m_symbols = makeSymbolTable ? makeSymbolTable(sheet) : nullptr;
}

void CDesignOptions::WriteXml(CXMLWriter& writer) const
{
    writer.AddTag(wxS("OPTIONS"));
    // Only GRID and UNITS, then parameters and colours; the pin and snapping preferences are not
    // written, as Init takes them from the settings.
    writer.WriteIntElement(wxS("GRID"), m_showGrid);
    writer.WriteIntElement(wxS("UNITS"), m_units);
    WriteParameters(writer);
    m_colors.WriteXml(writer);
    writer.CloseTag();
}

void CDesignOptions::ReadXml(CXMLReader& reader)
{
    reader.IntoTag();
    // A design shows the colours it was saved with, never the reader's preferences.
    m_colors.SetDefaults();
    wxString name;
    while (reader.NextTag(name)) {
        if (name == wxS("GRID"))
            reader.ReadIntElement(m_showGrid, 0, 1);
        else if (name == wxS("UNITS"))
            reader.ReadIntElement(m_units, grid_units::kMillimetres, grid_units::kInches);
        else if (!ReadParameter(name, reader))
            m_colors.ReadXml(name, reader);  // anything else is skipped by NextTag
    }
    reader.OutOfTag();
}

void CDesignOptions::ReadBinary(CStream& stream)
{
    std::int16_t ignored16 = 0;
    std::int32_t grid = 0;
    std::int32_t units = 0;
    std::int32_t ignored32 = 0;
    // Record: a 16-bit word and another 16-bit word that are discarded, then grid and units, then
    // a discarded 32-bit word. Any short read throws before a member changes, and grid and units
    // are taken without the bounds ReadXml applies.
    if (!stream.ReadInt16(ignored16) || !stream.ReadInt16(ignored16) || !stream.ReadInt32(grid)
        || !stream.ReadInt32(units) || !stream.ReadInt32(ignored32))
        throw CStreamException(pelmar::ResourceText(2613));
    m_showGrid = grid;
    m_units = units;
}

void CDesignOptions::ResetFileIds(bool keepFileIds)
{
    // The same keepFileIds choice goes to every table; the symbol table only when there is one.
    m_fonts->ResetMapping(keepFileIds);
    m_styles->ResetMapping(keepFileIds);
    m_fills->ResetMapping(keepFileIds);
    m_pictures->ResetMapping(keepFileIds);
    if (m_symbols)
        m_symbols->ResetMapping(keepFileIds);
}

std::vector<std::pair<wxString, CDocResource*>> CDesignOptions::DrawingResourceTables()
{
    // Only the four drawing tables; the symbol table is not listed. The pointers stay owned by
    // this object.
    return {{wxS("FONT"), m_fonts.get()},
            {wxS("STYLE"), m_styles.get()},
            {wxS("FILL"), m_fills.get()},
            {wxS("IMAGE"), m_pictures.get()}};
}

void CDesignOptions::ClearUsedFlags()
{
    m_fonts->ClearUsed();
    m_styles->ClearUsed();
    m_fills->ClearUsed();
    m_pictures->ClearUsed();
    if (m_symbols)
        m_symbols->ClearUsed();
}

void CDesignOptions::SetPinLength(int length)
{
    // Also stored as the preference, so later Init calls start from it; the value is stored as
    // given, without the 0 to SHRT_MAX bounds that Init applies when reading it back.
    m_pinLength = length;
    RegWriteInt(wxS("PinLength"), length);
}

void CDesignOptions::SetPinNumberPos(int pos)
{
    m_pinNumberPos = pos;
    RegWriteInt(wxS("PinNumberPos"), pos);
}

// Starts the chooser from the kind's current font. A missing chooser, a cancelled choice or a full
// table leaves the kind's font and returns false. The chosen font is added as a new entry with
// file id -1.
bool CDesignOptions::ChooseSlotFont(int kind, wxDC* dc, wxWindow* owner, const FontChooser& chooser)
{
    assert(chooser && "the font choice needs a chooser");
    LOGFONT font = GetLogFont(GetFontIndex(kind));
    if (!chooser || !chooser(owner, dc, font))
        return false;
    const short id = AddFont(font, -1);
    if (id == CDocResource::kNoId)
        return false;  // the table is full: keep the kind's font
    SetFontIndex(kind, id);
    return true;
}

LOGFONT CDesignOptions::GetLogFont(short id) const
{
    return static_cast<const ListOfFonts*>(m_fonts->Find(id))->GetLogFont();
}

short CDesignOptions::AddFont(const LOGFONT& font, short fileId)
{
    return m_fonts->Add(new ListOfFonts(font), fileId);
}

short CDesignOptions::AddDerivedFont(short id, double heightChange, double width)
{
    LOGFONT font = GetLogFont(id);
    // The height change is truncated to an int and added with saturation, so it cannot wrap: a
    // height of -10 with a change of 2.7 gives -8. A width of 0 keeps the source width.
    font.lfHeight = pelmar::SaturatingAdd(font.lfHeight, pelmar::TruncToInt(heightChange));
    if (width != 0)
        font.lfWidth = pelmar::TruncToInt(width);
    return AddFont(font, -1);
}

// A fixed width is returned as it is. Otherwise the width is measured once per distinct LOGFONT
// and cached; with no device and no cached value the result is 0 and nothing is cached.
int CDesignOptions::GetAverageCharWidth(short id, CDrawDevice* device)
{
    auto* entry = static_cast<ListOfFonts*>(m_fonts->Find(id));
    if (!entry)
        return 0;
    const LOGFONT& font = entry->GetLogFont();
    if (font.lfWidth != 0)
        return font.lfWidth;
    // Keyed by the font itself, so an edited entry is measured again.
    if (auto it = m_measuredWidths.find(font); it != m_measuredWidths.end())
        return it->second;
    if (!device)
        return 0;
    // The device state is saved and restored around the measurement, so the caller's font
    // survives.
    const int saved = device->SaveState();
    device->SetFont(font);
    // The classic average: half of (the width of both alphabets / 26), rounded up.
    const CSize extent = device->GetTextExtent(wxS("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    device->RestoreState(saved);
    // Integer arithmetic: an extent of 520 gives 520 / 26 = 20, then (20 + 1) / 2 = 10.
    const int width = (extent.cx / 26 + 1) / 2;
    m_measuredWidths[font] = width;
    return width;
}

short CDesignOptions::MapFontFileId(short fileId) const
{
    return m_fonts->MapFileId(fileId);
}

void CDesignOptions::MarkFontUsed(short id)
{
    m_fonts->MarkUsed(id);
}

short CDesignOptions::AddLineStyle(const LineStyleRecord& style, short fileId)
{
    return m_styles->Add(new ListOfStyles(style), fileId);
}

LineStyleRecord CDesignOptions::FindLineStyle(short id) const
{
    return static_cast<const ListOfStyles*>(m_styles->Find(id))->GetStyle();
}

short CDesignOptions::MapStyleFileId(short fileId) const
{
    return m_styles->MapFileId(fileId);
}

void CDesignOptions::MarkStyleUsed(short id)
{
    m_styles->MarkUsed(id);
}

short CDesignOptions::AddFillStyle(const FillStyleRecord& fill, short fileId)
{
    return m_fills->Add(new ListOfFillStyles(fill), fileId);
}

FillStyleRecord CDesignOptions::FindFillStyle(short id) const
{
    return static_cast<const ListOfFillStyles*>(m_fills->Find(id))->GetFill();
}

short CDesignOptions::MapFillFileId(short fileId) const
{
    return m_fills->MapFileId(fileId);
}

void CDesignOptions::MarkFillUsed(short id)
{
    m_fills->MarkUsed(id);
}

short CDesignOptions::AddPicture(CImage2* picture, short fileId)
{
    return m_pictures->Add(new ListOfMetaFiles(picture), fileId);
}

CImage2* CDesignOptions::FindPicture(short id) const
{
    return static_cast<const ListOfMetaFiles*>(m_pictures->Find(id))->GetPicture();
}

short CDesignOptions::MapPictureFileId(short fileId) const
{
    return m_pictures->MapFileId(fileId);
}

void CDesignOptions::MarkPictureUsed(short id)
{
    m_pictures->MarkUsed(id);
}

void CDesignOptions::SetSymbolTable(std::unique_ptr<CDocResource> head)
{
    m_symbols = std::move(head);
}

short CDesignOptions::MapSymbolFileId(short fileId) const
{
    // 0 when there is no symbol table.
    return m_symbols ? m_symbols->MapFileId(fileId) : 0;
}

void CDesignOptions::MarkSymbolUsed(short id)
{
    if (m_symbols)
        m_symbols->MarkUsed(id);
}

wxString CDesignOptions::FormatCoordPair(double x, double y) const
{
    const double d = UnitDivisor();
    // Each coordinate is divided by UnitDivisor and padded to nine characters. A units value of 1
    // adds a space and a double-quote mark; any other value adds a resource string.
    return Fixed9(x / d) + wxS(",") + Fixed9(y / d) + (m_units == 1 ? wxString(wxS(" \"")) : pelmar::LoadResourceString(2772));
}

wxString CDesignOptions::FormatCoord(double x, double y, int which) const
{
    // A nonzero which picks y; no unit suffix is added.
    return Fixed9((which ? y : x) / UnitDivisor());
}
