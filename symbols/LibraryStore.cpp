/*
 * Implements the shared part of every library store: the element map with its lookups and name
 * filters, observer notification, the report each operation fills, XML export and import, the copy
 * of elements into another store for a conversion, and the turning of database "Name" rows into
 * elements. Changes reach observers through NotifyChanged. A live NotificationBatch holds them
 * back until the outermost batch ends, so an import or a conversion tells the observers once.
 * Import and conversion work through the concrete store's virtual StoreSymbol, DrawingFault and
 * Open, so their results depend on the subclass.
 */
#include "symbols/LibraryStore.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <optional>
#include <utility>

#include <wx/filename.h>

#include "model/FindFile.h"
#include "model/StreamDb.h"
#include "model/StreamFile.h"
#include "model/XMLException.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "platform/AppServices.h"
#include "platform/FileReport.h"
#include "platform/StringTable.h"
#include "symbols/TavrinMultiSymbolDoc.h"

namespace {

const wxString kLibraryRoot = wxS("Library");
const wxString kSymbolElement = wxS("SYMBOL");
// The conversion's word about the first element whose drawing cannot be read.
constexpr unsigned kElementUnreadable = 4712;

wxString ErrorText(const std::exception& error)
{
    // XML exceptions carry their own message text; any other exception gives what(), read as
    // UTF-8.
    if (const auto* xml = dynamic_cast<const CXMLException*>(&error))
        return xml->GetErrorMessage();
    return wxString::FromUTF8(error.what());
}

// The drawing bytes of a record, served by a read-only database stream.
class DrawingRecord : public CStreamDbRecord {
public:
    DrawingRecord(std::vector<BYTE> bytes, int defRotate) : m_bytes(std::move(bytes)), m_defRotate(defRotate) {}
    void Load(CByteArray& data, int& defRotate) override
    {
        data = std::move(m_bytes);
        defRotate = m_defRotate;
    }
    // The streams handed out are read-only and never store.
    long Store(const CByteArray&, int) override { return -1; }

private:
    std::vector<BYTE> m_bytes;
    int m_defRotate;
};

}  // namespace

// The stream takes ownership of the record through the unique_ptr, and the record hands its bytes
// and orientation over on Load.
std::unique_ptr<CStream> MakeDrawingRecordStream(std::vector<BYTE> bytes, int defaultOrientation)
{
    return std::make_unique<CStreamDb>(std::make_unique<DrawingRecord>(std::move(bytes), defaultOrientation), true,
                                       0);
}

wxString LibraryReadErrorText(const wxString& path, const wxString& why)
{
    // The reason is cut to 255 characters before it and the path fill message 2675.
    return pelmar::ResourceText(2675, {path, why.Left(255)});
}

CLibraryStore::CLibraryStore() : m_path(wxS("Library")) {}

CLibraryStore::~CLibraryStore()
{
    // An observer may remove itself (or another) while it is told.
    const std::vector<CLibraryStoreObserver*> observers = m_observers;
    // Each observer is checked against the live list before it is told, so one removed by an
    // earlier callback is skipped.
    for (CLibraryStoreObserver* observer : observers)
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            observer->OnLibraryStoreGone(*this);
}

void CLibraryStore::ReportReadError(const wxString& path, const wxString& why)
{
    m_report.AddText(LibraryReadErrorText(path, why), MB_OK);
}

void CLibraryStore::AddObserver(CLibraryStoreObserver* observer)
{
    // Null and already registered observers are ignored, so a change reaches each observer once.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CLibraryStore::RemoveObserver(CLibraryStoreObserver* observer)
{
    // Erase-remove drops every copy of the pointer; removing an observer that is not registered
    // does nothing.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void CLibraryStore::NotifyChanged()
{
    // Inside a batch only the flag is set. The batch's destructor calls back here once the depth
    // has returned to zero.
    if (m_batchDepth > 0) {
        m_changedInBatch = true;
        return;
    }
    // Iterates over a copy so callbacks may add or remove observers without invalidating the loop.
    const std::vector<CLibraryStoreObserver*> observers = m_observers;
    for (CLibraryStoreObserver* observer : observers)
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            observer->OnLibraryStoreChanged(*this);
}

CLibraryStore::NotificationBatch::NotificationBatch(CLibraryStore& store) : m_store(store) { ++m_store.m_batchDepth; }

CLibraryStore::NotificationBatch::~NotificationBatch()
{
    // Only the outermost batch notifies, and only if something changed. Example: with an outer and
    // an inner batch and one store inside, the inner end leaves depth 1 and returns; the outer end
    // brings it to 0 and notifies once.
    if (--m_store.m_batchDepth > 0 || !m_store.m_changedInBatch)
        return;
    // Cleared first, so the call below, made at depth 0, takes the immediate path and the next
    // batch starts clean.
    m_store.m_changedInBatch = false;
    m_store.NotifyChanged();
}

CLibraryStoreNameSet* CLibraryStore::FindElement(int id)
{
    auto it = m_elements.find(id);
    return it == m_elements.end() ? nullptr : &it->second;
}

CLibraryStoreNameSet* CLibraryStore::FindNameSetByName(const wxString& name)
{
    // Linear over all elements in id order and over their names in order; the comparison ignores
    // case through IsSameAs(name, false).
    for (auto& [id, element] : m_elements)
        for (const CLibraryStoreName& entry : element.GetEntries())
            if (entry.m_name.IsSameAs(name, false))
                return &element;
    return nullptr;
}

bool CLibraryStore::OwnsNameSet(const CLibraryStoreNameSet* element) const
{
    // Compares addresses, not contents: an equal copy held elsewhere is not owned.
    for (const auto& [id, held] : m_elements)
        if (&held == element)
            return true;
    return false;
}

int CLibraryStore::CountMatches(const wxString& filter) const
{
    int count = 0;
    // Counts names, not elements: an element with two matching names adds 2.
    for (const auto& [id, element] : m_elements)
        for (const CLibraryStoreName& entry : element.GetEntries())
            if (entry.Matches(filter))
                ++count;
    return count;
}

std::vector<CLibraryStoreName*> CLibraryStore::FindMatches(const wxString& filter)
{
    // The filter is lower-cased once, not per name.
    const wxString lowFilter = filter.Lower();
    std::vector<CLibraryStoreName*> out;
    for (auto& [id, element] : m_elements)
        for (int i = 0; i < element.GetCount(); ++i) {
            // GetEntry rather than GetEntries: it also records the name's owner and index, which
            // LoadSymbol needs later.
            CLibraryStoreName* entry = element.GetEntry(i);
            if (entry->MatchesLowered(lowFilter))
                out.push_back(entry);
        }
    return out;
}

CLibraryStoreNameSet& CLibraryStore::PutElement(int id, const CLibraryStoreNameSet& element)
{
    // The stored element is a copy whose names already point at it; store and id are set on that
    // copy, not on the argument.
    CLibraryStoreNameSet& held = m_elements.insert_or_assign(id, element).first->second;
    held.SetStore(this);
    held.SetId(id);
    return held;
}

void CLibraryStore::ClearElements()
{
    m_elements.clear();
    // Clearing invalidates every element pointer, so the generation moves on and holders can tell.
    ++m_generation;
}

void CLibraryStore::Reload()
{
    ClearElements();
    // Open is virtual, so the concrete store's reader runs with the kept path. Observers are told
    // even when Open reported errors.
    Open(m_path);
    NotifyChanged();
}

bool CLibraryStore::ExportXml(const wxString& filePath, int id)
{
    StartReport();
    // Drawings read on the way report here.
    const CFileReportScope scope(m_report);
    try {
        // Opening for writing may throw; the catch below turns that into message 2676.
        CStreamFile file(filePath, CStreamFile::store);
        {
            CXMLWriter writer(&file);
            writer.AddComment(wxString::Format(wxS("This file was written by Tavro %s\n"), GetVersionText()));
            writer.AddTag(kLibraryRoot);
            for (const auto& [elementId, element] : m_elements) {
                // For id -1 every element is written. Any other id writes only that element, and
                // an id not held leaves an empty Library root.
                if (id != -1 && elementId != id)
                    continue;
                // An element without a readable drawing is exported with an
                // empty one, as a new symbol would be. The document's copy of
                // the names has the attributes that come with the drawing.
                CTavrinMultiSymbolDoc symbol(this, element);
                writer.AddTag(kSymbolElement);
                // Names first, then the drawing, inside one SYMBOL tag; ImportXml's ReadXml
                // dispatches on the tag names, so both go through it.
                symbol.GetElement().WriteXml(writer);
                symbol.WriteXml(writer);
                writer.CloseTag();
            }
            writer.CloseTag();
        }
        // Closing inside the try means a failure while closing is reported as well.
        file.Close();
        return true;
    } catch (const std::exception& error) {
        // The reason is cut to 255 characters, as in the read errors.
        m_report.Add(2676, MB_OK, {filePath, ErrorText(error).Left(255)});
        return false;
    }
}

int CLibraryStore::ImportXml(const wxString& filePath)
{
    StartReport();
    std::unique_ptr<CStreamFile> file;
    try {
        file = std::make_unique<CStreamFile>(filePath, CStreamFile::load);
    } catch (const std::exception&) {
        // A file that cannot be opened stores nothing and returns -1.
        m_report.Add(1021, MB_ICONEXCLAMATION, {filePath});
        return -1;
    }
    // Each StoreSymbol starts the report afresh: what they meet is gathered here.
    CFileReport gathered;
    int stored = 0;
    // Lives until return, so observers are told once for the whole import, after an exception too.
    // The early -1 below stores nothing and tells no one.
    NotificationBatch batch(*this);
    try {
        CXMLReader reader(file.get());
        wxString root;
        if (!reader.NextTag(root) || root != kLibraryRoot) {
            m_report.Add(1004, MB_ICONEXCLAMATION);
            return -1;
        }
        reader.IntoTag();
        wxString tag;
        while (reader.NextTag(tag)) {
            if (tag != kSymbolElement)
                continue;
            CTavrinMultiSymbolDoc symbol;
            CLibraryStoreNameSet& element = symbol.GetElement();
            reader.IntoTag();
            {
                // ReadXml's findings go straight to gathered, because StoreSymbol below restarts
                // m_report.
                const CFileReportScope scope(gathered);
                element.ReadXml(&symbol, reader);
            }
            reader.OutOfTag();
            for (int i = 0; i < element.GetCount(); ++i)
                element.GetEntry(i)->m_nameId = -1;
            if (StoreSymbol(element, symbol))
                ++stored;
            // Each StoreSymbol restarted m_report, so its findings are appended now, before the
            // next one clears them.
            gathered.Append(m_report);
        }
        reader.OutOfTag();
    } catch (const std::exception& error) {
        // A thrown error ends the loop. Elements stored before it stay, and the return still
        // counts them.
        gathered.AddText(LibraryReadErrorText(filePath, ErrorText(error)), MB_OK);
    }
    // The gathered findings replace whatever the last StoreSymbol left in the report.
    m_report = std::move(gathered);
    return stored;
}

namespace {

// Parts per package a row may hold; anything else reads as 1.
BYTE PartsPerPackage(long long value) { return value >= 1 && value <= 255 ? static_cast<BYTE>(value) : 1; }

// Show types are small codes; a damaged row must not turn into a huge number
// that later code shifts or indexes with.
int ShowCode(long long value, int limit) { return value >= 0 && value <= limit ? static_cast<int>(value) : 0; }

}  // namespace

void CLibraryStore::AddNameRow(const CLibraryNameRow& row)
{
    // The symbol id must fit the map's int key. A name id of -1, meaning none, is allowed.
    if (row.symbolId < 0 || row.symbolId > INT_MAX || row.nameId < -1 || row.nameId > INT_MAX)
        return;
    const int id = static_cast<int>(row.symbolId);
    CLibraryStoreNameSet* element = FindElement(id);
    const bool made = element == nullptr;
    if (made) {
        CLibraryStoreNameSet fresh(this);
        fresh.Reset();
        // Only the row that creates the element sets parts per package: 0 or 300 become 1, and 4
        // stays 4.
        fresh.PPP = PartsPerPackage(row.ppp);
        element = &PutElement(id, fresh);
    }
    // A non-Type-0 row that comes first leaves the new element with Reset's default name.
    if (row.type != 0)
        return;
    CLibraryStoreName name;
    name.m_nameId = static_cast<int>(row.nameId);
    name.m_name = row.name;
    name.m_reference = row.reference;
    name.m_description = row.description;
    // The limits match the index record's bit fields: 3 bits for the reference show type (0..7)
    // and the 13 bits above bit 19 for the name show type (0..0x1FFF).
    name.m_nameShowType = ShowCode(row.showName, 0x1FFF);
    name.m_refShowType = ShowCode(row.showRef, 7);
    // Only a Type-0 row that also created the element replaces the default name. Example: rows (5,
    // type 1) then (5, type 0, "A") leave element 5 with the default name followed by "A".
    if (made)
        element->SetEntries({name});
    else
        element->AddEntry(name);
}

// The base store knows nothing against any drawing.
wxString CLibraryStore::DrawingFault(const CLibraryStoreNameSet&) { return {}; }

bool CLibraryStore::CopyElementsTo(CLibraryStore& target)
{
    // The target's observers are told once, when the copy ends, whether it succeeds or fails.
    NotificationBatch batch(target);
    // Ids are taken first and each is looked up anew, so an element no longer held when its turn
    // comes is skipped.
    std::vector<int> ids;
    for (const auto& [id, element] : m_elements)
        ids.push_back(id);
    for (int id : ids) {
        CLibraryStoreNameSet* element = FindElement(id);
        if (!element)
            continue;
        // The document reads the drawing through the held element, which
        // may take its attributes only then. A drawing that cannot be read
        // whole would travel empty, its loss unseen: the conversion stops at
        // it instead, and what the readers met is the reason it gives.
        wxString fault = DrawingFault(*element);
        std::optional<CTavrinMultiSymbolDoc> symbol;
        if (fault.empty()) {
            CFileReport problems;
            {
                const CFileReportScope scope(problems);
                // The document takes the target as its store and reads the drawing through the
                // held element. Whatever the readers report lands in problems.
                symbol.emplace(&target, *element);
            }
            // Any text the readers reported counts as a fault and stops the copy.
            fault = problems.AllText();
        }
        if (!fault.empty()) {
            // The message names the element by its first name, or by an empty string when it has
            // none.
            const wxString name = element->GetEntries().empty() ? wxString() : element->GetEntries().front().m_name;
            m_report.Add(kElementUnreadable, MB_ICONEXCLAMATION, {GetPath(), name}, fault);
            return false;
        }
        CLibraryStoreNameSet& copy = symbol->GetElement();
        // The copy is detached from any store and id, and its name ids are cleared, so the target
        // stores it as a new element.
        copy.SetId(-1);
        copy.SetStore(nullptr);
        for (int i = 0; i < copy.GetCount(); ++i)
            copy.GetEntry(i)->m_nameId = -1;
        if (!target.StoreSymbol(copy, *symbol)) {
            // The target's findings join this store's report, so the caller sees why the copy
            // failed.
            m_report.Append(target.GetReport());
            return false;
        }
    }
    return true;
}

std::vector<wxString> CLibraryStore::GetFiles() const
{
    std::vector<wxString> files;
    // Without a path no files are listed.
    if (m_path.empty())
        return files;
    const auto add = [&files](const wxString& file) {
        // Finds the file whatever the case of its extension; only names that exist are kept.
        const wxString found = FindFileIgnoringExtensionCase(file);
        if (wxFileName::FileExists(found))
            files.push_back(found);
    };
    add(m_path + wxS(".mdb"));
    add(m_path + wxS(".idx"));
    // Probes the data file names ".m00" through ".m99".
    for (int number = 0; number < 100; ++number)
        add(m_path + wxString::Format(wxS(".m%02d"), number));
    return files;
}
