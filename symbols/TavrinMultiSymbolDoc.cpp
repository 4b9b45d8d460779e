#include "symbols/TavrinMultiSymbolDoc.h"

#include <algorithm>
#include <memory>

#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/DrawEditItem.h"
#include "objects/EditorServices.h"
#include "objects/LegacyDesignReader.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "platform/FileReport.h"
#include "platform/StringTable.h"
#include "symbols/LibraryStore.h"
#include "symbols/SymbolDrawing.h"
#include "symbols/TavrinSymbolDoc.h"

namespace {

// The reason given for drawing bytes in neither of the forms drawings are stored in.
constexpr unsigned kNoDrawingForm = 4715;

}  // namespace

CTavrinMultiSymbolDoc::CTavrinMultiSymbolDoc() { ResetToOneSheet(); }

CTavrinMultiSymbolDoc::CTavrinMultiSymbolDoc(CLibraryStore* store, const CLibraryStoreNameSet& element)
    : m_store(store)
{
    // The stream first: a store may fill the names' attributes only when the
    // drawing is asked for, and the copy must have them.
    std::unique_ptr<CStream> stream = element.OpenStream();
    m_element = element;
    if (!stream) {
        ResetToOneSheet();
        return;
    }
    // A database keeps the default orientation beside the drawing.
    if (m_element.ORIENTATION == 0)
        m_element.ORIENTATION = stream->GetDefRotate();
    // What the readers meet is this document's to show, and also the
    // caller's when it gathers a report of its own (an export).
    CFileReport* outer = CurrentFileReport();
    m_report.Clear();
    {
        const CFileReportScope scope(m_report);
        // Bytes in neither form are a damaged library file, not an empty
        // drawing; zeros (a data file's padding) or nothing at all are none.
        const int start = stream->GetPosition();
        BYTE first = 0;
        const bool someBytes = stream->ReadByte(first) && first != 0;
        stream->SetPosition(start);
        const bool legacy = HasLegacyHeader(*stream);
        bool read = false;
        try {
            read = ReadStream(*stream);
        } catch (const std::exception& error) {
            ReportFileText(LibraryReadErrorText(element.GetStorePath(), CTavrinDoc::ErrorText(error)),
                           MB_ICONEXCLAMATION);
        }
        if (!read && !legacy && someBytes && m_report.IsEmpty())
            ReportFileText(LibraryReadErrorText(element.GetStorePath(), pelmar::ResourceText(kNoDrawingForm)),
                           MB_ICONEXCLAMATION);
        if (!read)
            ResetToOneSheet();
        m_readWithErrors = !read || !m_report.IsEmpty();
    }
    if (outer)
        outer->Append(m_report);
    // The part count follows the drawing; a shared drawing whose pins all
    // belong to part A still keeps the parts the library says the package has.
    if (!m_perPart && m_element.PPP > m_partCount)
        m_partCount = std::min<int>(m_element.PPP, kMaxParts);
    Modify(false);
}

CTavrinMultiSymbolDoc::~CTavrinMultiSymbolDoc() { m_sheets.clear(); }

// ---- the element ------------------------------------------------------------------

wxString CTavrinMultiSymbolDoc::GetElementName() const
{
    return m_element.GetEntries().empty() ? wxString() : m_element.GetEntries().front().m_name;
}

wxString CTavrinMultiSymbolDoc::GetTitle() const { return pelmar::ResourceText(3802, {GetElementName()}); }

CTavrinSymbolDoc* CTavrinMultiSymbolDoc::GetSymbolSheet(int index) const
{
    if (m_sheets.empty())
        return nullptr;
    if (m_perPart && index >= 0 && index < static_cast<int>(m_sheets.size()))
        return m_sheets[static_cast<std::size_t>(index)].get();
    return m_sheets.front().get();
}

// ---- the drawing ------------------------------------------------------------------

int CTavrinMultiSymbolDoc::SharedPartCount(const CTavrinSymbolDoc& sheet)
{
    // A pin may name any part up to 255; a package has at most kMaxParts, and
    // the pins of the parts beyond stay on the sheet without a tab.
    return std::min(sheet.CountParts(), kMaxParts);
}

std::unique_ptr<CTavrinSymbolDoc> CTavrinMultiSymbolDoc::MakeSheet()
{
    return std::make_unique<CTavrinSymbolDoc>(this);
}

std::unique_ptr<CTavrinSymbolDoc> CTavrinMultiSymbolDoc::MakePartSheet(int part)
{
    std::unique_ptr<CTavrinSymbolDoc> sheet = MakeSheet();
    sheet->SetDrawingOfPart(true, part);
    return sheet;
}

void CTavrinMultiSymbolDoc::ResizeSheets(int count, SheetList& aside)
{
    const auto wanted = static_cast<std::size_t>(count);
    if (m_sheets.size() > wanted) {
        aside.clear();
        for (std::size_t i = wanted; i < m_sheets.size(); ++i) {
            // Out of sight, nothing may edit it: its panels let go.
            m_sheets[i]->SelectTool(std::make_unique<CDrawEditItem>(m_sheets[i].get()));
            CEditorServices::Get().SheetClosing(*m_sheets[i]);
            aside.push_back(std::move(m_sheets[i]));
        }
        m_sheets.resize(wanted);
        return;
    }
    for (auto& sheet : aside)
        if (m_sheets.size() < wanted)
            m_sheets.push_back(std::move(sheet));
    aside.clear();
    while (m_sheets.size() < wanted)
        m_sheets.push_back(MakePartSheet(static_cast<int>(m_sheets.size())));
}

void CTavrinMultiSymbolDoc::ResetToOneSheet()
{
    m_sheets.clear();
    m_sheets.push_back(MakeSheet());
    m_perPart = false;
    m_partCount = 1;
    m_currentIndex = 0;
}

bool CTavrinMultiSymbolDoc::ReadStream(CStream& stream)
{
    if (HasLegacyHeader(stream)) {
        std::unique_ptr<CTavrinSymbolDoc> sheet = MakeSheet();
        bool failed = false;
        if (!LoadBinarySheetInto(*sheet, stream, &failed) || failed) {
            ResetToOneSheet();
            return false;
        }
        m_sheets.clear();
        m_sheets.push_back(std::move(sheet));
        m_perPart = false;
        m_partCount = SharedPartCount(*m_sheets.front());
        m_currentIndex = 0;
        return true;
    }
    CXMLReader reader(&stream);
    wxString root;
    if (reader.NextTag(root) && (root == kSheetsXmlRoot || root == kSheetXmlRoot)) {
        ReadXml(reader, root == kSheetsXmlRoot);
        return true;
    }
    ResetToOneSheet();
    return false;
}

void CTavrinMultiSymbolDoc::ReadXml(CXMLReader& reader, bool perPart)
{
    // Read aside first, so that a damaged drawing leaves the document whole.
    std::vector<std::unique_ptr<CTavrinSymbolDoc>> sheets;
    if (perPart) {
        reader.IntoTag();
        wxString child;
        while (reader.NextTag(child)) {
            // A package has at most kMaxParts parts: more drawings are passed over.
            if (child != kSheetXmlRoot || static_cast<int>(sheets.size()) >= kMaxParts)
                continue;
            sheets.push_back(MakeSheet());
            sheets.back()->LoadXml(reader, true, false);
            // Made the part's drawing once read: a pin that names no part
            // reads as it always has.
            sheets.back()->SetDrawingOfPart(true, static_cast<int>(sheets.size()) - 1);
        }
        reader.OutOfTag();
    } else {
        sheets.push_back(MakeSheet());
        sheets.back()->LoadXml(reader, true, false);
    }
    // No drawing at all reads as one empty one, as a new element starts.
    if (sheets.empty())
        sheets.push_back(perPart ? MakePartSheet(0) : MakeSheet());
    m_sheets = std::move(sheets);
    m_perPart = perPart;
    m_partCount = perPart ? static_cast<int>(m_sheets.size()) : SharedPartCount(*m_sheets.front());
    m_currentIndex = 0;
    OnSheetUpdate(HINT_SHEETS_CHANGED, nullptr);
}

void CTavrinMultiSymbolDoc::WriteXml(CXMLWriter& writer)
{
    if (m_perPart) {
        writer.AddTag(kSheetsXmlRoot);
        for (const auto& sheet : m_sheets)
            WriteLibraryDrawingElement(*sheet, writer);
        writer.CloseTag();
    } else {
        WriteLibraryDrawingElement(*m_sheets.front(), writer);
    }
    for (const auto& sheet : m_sheets)
        sheet->MarkSaved();
}

std::vector<BYTE> CTavrinMultiSymbolDoc::ToBytes()
{
    CStreamMemory stream;
    {
        CXMLWriter writer(&stream);
        WriteXml(writer);
    }
    const CByteArray& data = stream.GetData();
    return std::vector<BYTE>(data.begin(), data.end());
}

bool CTavrinMultiSymbolDoc::IsEmpty() const
{
    return std::all_of(m_sheets.begin(), m_sheets.end(), [](const auto& sheet) { return sheet->GetObjectCount() == 0; });
}

// ---- commands ---------------------------------------------------------------------

CTavrinMultiSymbolDoc::SaveResult CTavrinMultiSymbolDoc::Save(const ElementQuestion& askProperties,
                                                              const ReadErrorsQuestion& askReadErrors)
{
    if (m_readWithErrors && (!askReadErrors || !askReadErrors(*this)))
        return SaveResult::Cancelled;
    m_element.PPP = static_cast<BYTE>(std::clamp(m_partCount, 1, kMaxParts));
    if (askProperties && !askProperties(m_element))
        return SaveResult::Cancelled;
    m_sheets.front()->GetOptions().ClearUsedFlags();
    // Writing the drawing marks the sheets saved, also when the store fails
    // afterwards: then the document must still say it holds changes.
    const bool modified = IsModified();
    if (!m_store || !m_store->StoreSymbol(m_element, *this)) {
        if (modified)
            Modify(true);
        return SaveResult::NotStored;
    }
    Modify(false);
    for (const auto& sheet : m_sheets)
        sheet->SetModifiedFlag(false);
    m_readWithErrors = false;
    return SaveResult::Stored;
}

bool CTavrinMultiSymbolDoc::SetPartsInPackage(int count)
{
    if (count < 1 || count > kMaxParts)
        return false;
    if (count == m_partCount)
        return true;
    const int before = m_partCount;
    m_partCount = count;
    if (m_perPart) {
        auto aside = std::make_shared<SheetList>();
        ResizeSheets(count, *aside);
        if (m_sheets.front()->CountParts() > 1)
            m_sheets.front()->SetPartCount(1);
        m_currentIndex = std::min(m_currentIndex, count - 1);
        // The sheet worked on stays either way: its history takes the step.
        m_sheets[static_cast<std::size_t>(m_currentIndex)]->RecordStepBesideObjects(
            [this, before, count, aside](bool undoing) {
                const int from = undoing ? count : before;
                const int to = undoing ? before : count;
                // A step of another sheet's history, taken back or done
                // again since, changed the parts: this one no longer fits.
                if (!m_perPart || static_cast<int>(m_sheets.size()) != from)
                    return;
                ResizeSheets(to, *aside);
                m_partCount = to;
                m_currentIndex = std::min(m_currentIndex, to - 1);
                OnSheetUpdate(HINT_SHEETS_CHANGED, nullptr);
            });
    } else {
        // Undo of a lowered count brings back the dropped parts' pins, and
        // with them their count (the sheets are this document's own).
        m_sheets.front()->SetPartCount(count, [this, before, count](bool undoing) {
            m_partCount = undoing ? before : count;
            OnSheetUpdate(HINT_SHEETS_CHANGED, nullptr);
        });
    }
    OnSheetUpdate(HINT_SHEETS_CHANGED, nullptr);
    return true;
}

CTavrinMultiSymbolDoc::ModeSwitch CTavrinMultiSymbolDoc::SetDrawingPerPart(bool perPart)
{
    if (perPart == m_perPart)
        return ModeSwitch::Unchanged;
    if (m_partCount != 1)
        return ModeSwitch::Refused;
    // The one sheet serves either way, and its history takes the switch.
    m_sheets.resize(1);
    m_perPart = perPart;
    m_currentIndex = 0;
    m_sheets.front()->SetDrawingOfPart(perPart, 0);
    m_sheets.front()->RecordStepBesideObjects([this, perPart](bool undoing) {
        // As the command, only an element of one part switches: parts added
        // since (sheets of their own) keep the mode they were made in.
        if (m_partCount != 1)
            return;
        m_perPart = undoing ? !perPart : perPart;
        m_sheets.front()->SetDrawingOfPart(m_perPart, 0);
        m_currentIndex = 0;
        OnSheetUpdate(HINT_SHEETS_CHANGED, nullptr);
    });
    OnSheetUpdate(HINT_SHEETS_CHANGED, nullptr);
    return ModeSwitch::Switched;
}

void CTavrinMultiSymbolDoc::OnPinTool()
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    if (std::unique_ptr<CDrawingObject> tool = CObjectFactory::Get().CreateByName(wxS("PIN"), sheet))
        sheet->SelectTool(std::move(tool));
}

// ---- CMultiSheetDoc -----------------------------------------------------------------

bool CTavrinMultiSymbolDoc::UsesLibraryStore(const CLibraryStore* store) const
{
    return store && store == m_store;
}

int CTavrinMultiSymbolDoc::GetSheetCount() const { return m_partCount; }

void CTavrinMultiSymbolDoc::SetCurrentIndex(int index)
{
    if (index < 0 || index >= m_partCount)
        return;
    if (m_perPart)
        m_currentIndex = index;
    else
        m_sheets.front()->SetCurrentPart(index, m_askCopyPins);
}

int CTavrinMultiSymbolDoc::GetCurrentIndex() const
{
    return m_perPart ? m_currentIndex : m_sheets.front()->GetCurrentPart();
}

wxString CTavrinMultiSymbolDoc::GetSheetTitle(int index)
{
    return pelmar::ResourceText(3800, {wxString(static_cast<wxChar>('A' + index))});
}

CTavrinDoc* CTavrinMultiSymbolDoc::GetSheet(int index) const { return GetSymbolSheet(index); }

int CTavrinMultiSymbolDoc::GetCurrentPart() const
{
    const CTavrinSymbolDoc* sheet = GetSymbolSheet(GetCurrentIndex());
    return sheet ? sheet->GetCurrentPart() : 0;
}
