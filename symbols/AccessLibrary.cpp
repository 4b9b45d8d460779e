/*
 * Reads a symbol library from an Access database through mdbtools and serves it read-only. Open
 * checks the file kind, then reads the "Name" table into the store's elements, the optional
 * "Attribute" table into m_attributes by NameID, and the "Symbol" table's drawing bytes into
 * m_drawings by SymbolID. OpenSymbolStream later attaches each name's attributes on first use and
 * hands the stored bytes to a drawing-record stream. Every write is refused with a report, while
 * ConvertTo renames the file aside, creates the target and copies the elements, putting the file
 * back on failure.
 */
#include "symbols/AccessLibrary.h"

#include <mdbtools.h>

#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include <wx/filefn.h>

#include "platform/StringTable.h"
#include "symbols/LibraryDb.h"
#include "symbols/TavrinMultiSymbolDoc.h"
#include "symbols/LibraryFileKind.h"

namespace {

// Texts of the string table.
constexpr unsigned kReadOnlyMessage = 1950;
constexpr unsigned kNoLibraryMessage = 1951;
constexpr unsigned kNothingToConvertMessage = 1952;
constexpr unsigned kNotRenamedMessage = 1953;

// Carries a wxString's UTF-8 bytes in a std::string, so messages survive std::runtime_error and
// Open's catch turns what() back with FromUTF8.
std::string Utf8(const wxString& text) { return std::string(text.utf8_str().data()); }

// The rows of one table with their columns bound by name; columns the table
// lacks read as empty. mdbtools hands texts out as UTF-8.
class AccessTable {
public:
    // Binds each requested column by case-insensitive name. mdbtools numbers bound columns from 1,
    // hence c + 1. A name with no matching column leaves m_columns[i] null, so Text, Int and Bytes
    // give empty or 0 for it. Throws when the table cannot be read.
    AccessTable(MdbHandle* mdb, const char* name, std::vector<std::string> columns)
        : m_mdb(mdb), m_names(std::move(columns))
    {
        m_table = mdb_read_table_by_name(mdb, const_cast<gchar*>(name), MDB_TABLE);
        if (!m_table)
            throw std::runtime_error(Utf8(pelmar::ResourceText(2680, {wxString::FromUTF8(name)})));
        mdb_read_columns(m_table);
        mdb_rewind_table(m_table);
        m_values.resize(m_names.size());
        m_lengths.resize(m_names.size());
        m_columns.resize(m_names.size(), nullptr);
        for (size_t i = 0; i < m_names.size(); ++i) {
            for (unsigned c = 0; c < m_table->num_cols; ++c) {
                auto* column = static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, c));
                if (g_ascii_strcasecmp(column->name, m_names[i].c_str()) == 0) {
                    // The buffer is sized before binding because each fetched row writes its value
                    // here and its length into m_lengths[i].
                    m_values[i].assign(MDB_BIND_SIZE, '\0');
                    mdb_bind_column(m_table, static_cast<int>(c) + 1, m_values[i].data(), &m_lengths[i]);
                    m_columns[i] = column;
                    break;
                }
            }
        }
    }
    ~AccessTable() { mdb_free_tabledef(m_table); }
    AccessTable(const AccessTable&) = delete;
    AccessTable& operator=(const AccessTable&) = delete;

    // Each call overwrites the bound buffers with the next row; false once the rows run out.
    bool Next() { return mdb_fetch_row(m_table) != 0; }
    wxString Text(size_t i) const
    {
        if (!m_columns[i] || m_lengths[i] <= 0)
            return wxString();
        // The length is clamped to the buffer, and strnlen stops at an embedded terminator, so a
        // reported length past the text never reads beyond the buffer.
        const size_t length = std::min<size_t>(static_cast<size_t>(m_lengths[i]), m_values[i].size());
        return wxString::FromUTF8(m_values[i].data(), strnlen(m_values[i].data(), length));
    }
    // Empty or non-numeric text gives 0, so a missing column and a zero read alike.
    long long Int(size_t i) const
    {
        const wxString text = Text(i);
        long long value = 0;
        return text.ToLongLong(&value) ? value : 0;
    }
    // A long binary column's bytes.
    std::vector<BYTE> Bytes(size_t i) const
    {
        if (!m_columns[i] || m_lengths[i] <= 0)
            return {};
        size_t size = 0;
        // Reads the whole long-binary value of the current row's column; the returned block is
        // freed with std::free once copied.
        void* data = mdb_ole_read_full(m_mdb, m_columns[i], &size);
        std::vector<BYTE> bytes;
        if (data) {
            bytes.assign(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + size);
            std::free(data);
        }
        return bytes;
    }

private:
    MdbHandle* m_mdb;
    MdbTableDef* m_table = nullptr;
    std::vector<std::string> m_names;
    std::vector<std::string> m_values;
    std::vector<int> m_lengths;
    std::vector<MdbColumn*> m_columns;
};

class AccessFile {
public:
    explicit AccessFile(const wxString& file)
    {
        // fn_str gives the name in the file-system encoding. Throws when the file cannot be opened
        // or its catalog read.
        m_mdb = mdb_open(file.fn_str(), MDB_NOFLAGS);
        if (!m_mdb)
            throw std::runtime_error(Utf8(pelmar::ResourceText(2681)));
        if (!mdb_read_catalog(m_mdb, MDB_TABLE))
            throw std::runtime_error(Utf8(pelmar::ResourceText(2682)));
    }
    ~AccessFile()
    {
        if (m_mdb)
            mdb_close(m_mdb);
    }
    AccessFile(const AccessFile&) = delete;
    AccessFile& operator=(const AccessFile&) = delete;

    bool HasTable(const char* name) const
    {
        // Searches the catalog read in the constructor, case-insensitively and among tables only.
        for (unsigned i = 0; i < m_mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && g_ascii_strcasecmp(entry->object_name, name) == 0)
                return true;
        }
        return false;
    }
    MdbHandle* Handle() const { return m_mdb; }

private:
    MdbHandle* m_mdb = nullptr;
};

// Values outside 0..limit become 0, for example SmallCode(9, 7) gives 0 and SmallCode(5, 7) gives
// 5.
int SmallCode(long long value, int limit) { return value >= 0 && value <= limit ? static_cast<int>(value) : 0; }

}  // namespace

CAccessLibrary::CAccessLibrary() = default;

CAccessLibrary::~CAccessLibrary() = default;

void CAccessLibrary::Open(const wxString& path)
{
    // All state is cleared before the try, so a read that fails part way leaves only what was read
    // so far.
    StartReport();
    SetPath(path);
    ClearElements();
    m_drawings.clear();
    m_attributes.clear();
    m_holdsLibrary = false;
    const wxString file = CLibraryDb::FileName(path);
    try {
        if (DetectLibraryFile(file) != LibraryFileKind::Access)
            throw std::runtime_error(Utf8(pelmar::ResourceText(2683)));
        AccessFile access(file);
        // A file lacking either table keeps m_holdsLibrary false, which later makes ConvertTo
        // refuse.
        if (!access.HasTable("Name") || !access.HasTable("Symbol")) {
            Report().Add(kNoLibraryMessage, MB_ICONEXCLAMATION, {file});
            return;
        }
        m_holdsLibrary = true;
        {
            // The scope frees the Name table's definition before the other tables are opened; the
            // column list's order fixes the indices the row reader is given.
            AccessTable names(access.Handle(), "Name",
                              {"NameID", "Name", "SymbolID", "Type", "Reference", "ppp", "Description", "ShowName",
                               "ShowRef"});
            while (names.Next())
                AddNameRow(CLibraryNameRow::FromColumns(names));
        }
        if (access.HasTable("Attribute")) {
            AccessTable attributes(access.Handle(), "Attribute", {"NameID", "AttName", "AttValue", "ShowAtt"});
            while (attributes.Next()) {
                const long long nameId = attributes.Int(0);
                // NameIDs outside int range are skipped rather than truncated into some other
                // name's key.
                if (nameId < 0 || nameId > INT_MAX)
                    continue;
                CSymbolField field;
                field.NAME = attributes.Text(1);
                field.DEFAULT = attributes.Text(2);
                // A ShowAtt value outside 0..0xFFFFFF is stored as 0.
                field.FT = SmallCode(attributes.Int(3), 0xFFFFFF);
                m_attributes[static_cast<int>(nameId)].push_back(std::move(field));
            }
        }
        AccessTable symbols(access.Handle(), "Symbol", {"SymbolID", "Data", "DefRotate"});
        while (symbols.Next()) {
            const long long id = symbols.Int(0);
            // A drawing is kept only when an element read from the Name table has its SymbolID, so
            // Name must be read before Symbol.
            if (id < 0 || id > INT_MAX || !FindElement(static_cast<int>(id)))
                continue;
            // DefRotate outside 0..7 falls back to 0; for a repeated SymbolID the last row wins.
            m_drawings[static_cast<int>(id)] = Drawing{symbols.Bytes(1), SmallCode(symbols.Int(2), 7)};
        }
    } catch (const std::exception& error) {
        // Every std::exception from reading becomes message 2722 with the path and its text;
        // elements already added stay listed.
        Report().Add(2722, MB_OK, {path, wxString::FromUTF8(error.what())});
    }
}

std::unique_ptr<CStream> CAccessLibrary::OpenSymbolStream(const CLibraryStoreNameSet& element)
{
    // Attributes are attached lazily: each name of the held element gets its NameID's list copied
    // once, marked by m_attributesLoaded, or an empty list when the Attribute table had none.
    auto it = m_drawings.find(element.GetId());
    // An id of -1 or an element without a stored drawing gives null.
    if (element.GetId() == -1 || it == m_drawings.end())
        return nullptr;
    if (CLibraryStoreNameSet* held = FindElement(element.GetId())) {
        for (int i = 0; i < held->GetCount(); ++i) {
            CLibraryStoreName* name = held->GetEntry(i);
            if (name->m_attributesLoaded)
                continue;
            auto attributes = m_attributes.find(name->m_nameId);
            name->m_attributes =
                attributes == m_attributes.end() ? std::vector<CSymbolField>() : attributes->second;
            name->m_attributesLoaded = 1;
        }
    }
    // Every call passes the same stored bytes, so a drawing can be opened any number of times.
    return MakeDrawingRecordStream(it->second.bytes, it->second.defaultOrientation);
}

void CAccessLibrary::ReportRefusal()
{
    StartReport();
    // The path fills both of the message's arguments.
    Report().Add(kReadOnlyMessage, MB_ICONEXCLAMATION, {GetPath(), GetPath()});
}

bool CAccessLibrary::Create(const wxString& path)
{
    // The path is set first so that the refusal names the requested path.
    SetPath(path);
    ReportRefusal();
    return false;
}

bool CAccessLibrary::DeleteSymbol(const CLibraryStoreNameSet&)
{
    ReportRefusal();
    return false;
}

bool CAccessLibrary::StoreSymbol(CLibraryStoreNameSet&, CTavrinMultiSymbolDoc&)
{
    ReportRefusal();
    return false;
}

bool CAccessLibrary::ConvertTo(CLibraryStore& target)
{
    StartReport();
    if (!m_holdsLibrary) {
        Report().Add(kNothingToConvertMessage, MB_ICONEXCLAMATION, {GetPath()});
        return false;
    }
    // The elements and drawings are in memory: the Access file can make room
    // for the new database and comes back if anything fails.
    const wxString file = CLibraryDb::FileName(GetPath());
    // The kept copy is the full file name plus ".old", for example lib.mdb becomes lib.mdb.old.
    const wxString old = file + wxS(".old");
    // One rename that replaces the copy an earlier conversion kept: when it
    // fails, that copy and the Access file stay as they were (a copy-and-delete
    // in its place could leave both, or neither).
    if (wxRename(file, old) != 0) {
        Report().Add(kNotRenamedMessage, MB_OK, {GetPath()});
        return false;
    }
    // A failed create appends the target's report; a failed copy falls through to the same
    // cleanup.
    if (!target.Create(GetPath()))
        Report().Append(target.GetReport());
    else if (CopyElementsTo(target))
        return true;
    // Files the target created are dropped before the Access file is renamed back into place.
    target.DropCreatedFiles();
    wxRename(old, file);
    return false;
}
