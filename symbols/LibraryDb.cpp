/*
 * Keeps a symbol library in an SQLite file: one Symbol row per element holding the drawing bytes
 * and default rotation, one Name row per name of that element, and Attribute rows under each name.
 * Create writes the schema into a new file, and Open checks what kind of file is there before
 * reading every Name row into the held elements. Attributes are fetched lazily, the first time an
 * element's drawing stream is opened. StoreSymbol and DeleteSymbol change rows inside one write
 * transaction and touch the held elements only after it commits. Internally failures are thrown as
 * DbError; each public method catches them and turns them into report entries.
 */
#include "symbols/LibraryDb.h"

#include <sqlite3.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <utility>

#include <wx/filefn.h>

#include "model/FindFile.h"
#include "platform/StringTable.h"
#include "platform/WriteTarget.h"
#include "symbols/TavrinMultiSymbolDoc.h"
#include "symbols/LibraryFileKind.h"
#include "symbols/OpenLibraries.h"

namespace {

// The tables and their indexes. The "_PK" indexes keep the names the library
// form has always had; the two lookup indexes keep reading one element's
// names and attributes fast in large libraries.
const char* const kSchema =
    "CREATE TABLE [Name] (NameID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(128), SymbolID INTEGER, "
    "Type INTEGER, Reference VARCHAR(255), ppp INTEGER, Description VARCHAR(255), ShowName INTEGER, "
    "ShowRef INTEGER);"
    "CREATE INDEX Name_PK ON [Name](NameID);"
    "CREATE TABLE [Attribute] (AttributeID INTEGER PRIMARY KEY AUTOINCREMENT, NameID INTEGER, "
    "AttName VARCHAR(64), AttValue TEXT, ShowAtt INTEGER);"
    "CREATE INDEX Attribute_PK ON [Attribute](AttributeID);"
    "CREATE TABLE [Symbol] (SymbolID INTEGER PRIMARY KEY AUTOINCREMENT, Data BLOB, DrawRotate INTEGER, "
    "DefRotate INTEGER, Type INTEGER);"
    "CREATE INDEX Symbol_PK ON [Symbol](SymbolID);"
    "CREATE TABLE [Property] (PropertyID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(64), "
    "Value VARCHAR(255));"
    "CREATE INDEX Property_PK ON [Property](PropertyID);"
    "CREATE INDEX Name_SymbolID ON [Name](SymbolID);"
    "CREATE INDEX Attribute_NameID ON [Attribute](NameID);";

// A function-local static shared by every CLibraryDb. It is empty until SetStatementObserver fills
// it, and Run skips the call while it is empty.
std::function<void(int)>& StatementObserver()
{
    static std::function<void(int)> observer;
    return observer;
}

// An error of the database engine, with its own text.
class DbError : public std::runtime_error {
public:
    // Takes the engine's latest message for this handle. Without a handle it falls back to
    // resource text 2653.
    explicit DbError(sqlite3* db)
        : std::runtime_error(db ? std::string(sqlite3_errmsg(db)) : Utf8(pelmar::ResourceText(2653)))
    {
    }
    explicit DbError(const wxString& text) : std::runtime_error(Utf8(text)) {}

private:
    static std::string Utf8(const wxString& text) { return std::string(text.utf8_str().data()); }
};

// The report gets at most 255 characters of the UTF-8 message.
wxString TextOf(const std::exception& error) { return wxString::FromUTF8(error.what()).Left(255); }

// One prepared statement; values are always bound, never spliced into the text.
class Statement {
public:
    // A length of -1 makes the engine read the SQL up to its terminating NUL. A failed prepare
    // throws, so a constructed Statement always holds a prepared statement.
    Statement(sqlite3* db, const char* sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw DbError(db);
    }
    // sqlite3_finalize accepts a null statement.
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, long long value)
    {
        Check(sqlite3_bind_int64(m_stmt, index, value));
        return *this;
    }
    Statement& Bind(int index, const wxString& text)
    {
        // SQLITE_TRANSIENT makes the engine copy the bytes, which is needed because the UTF-8
        // buffer is freed when this method returns. The length is the byte count, not the
        // character count.
        const wxScopedCharBuffer utf8 = text.utf8_str();
        Check(sqlite3_bind_text(m_stmt, index, utf8.data(), static_cast<int>(utf8.length()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, const std::vector<BYTE>& bytes)
    {
        // The blob is copied as well (SQLITE_TRANSIENT), so the caller's vector may be released
        // straight after binding.
        Check(sqlite3_bind_blob64(m_stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
        return *this;
    }
    // True while there is a row.
    bool Step()
    {
        // Any result other than a row or done throws, including a lock that is still busy after
        // the 2000 ms timeout or a constraint failure.
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw DbError(m_db);
        return false;
    }
    // Runs a statement that returns no rows, then tells the observer.
    void Run(int& counter)
    {
        // The step result is ignored, since the statement is expected to return no rows. Reset
        // also clears the bindings, which lets nameRow and attributeRow be rebound on every pass
        // of StoreSymbol's loops. The counter is raised before the observer sees it, so the first
        // statement reports 1.
        Step();
        Reset();
        if (StatementObserver())
            StatementObserver()(++counter);
    }
    void Reset()
    {
        // Clearing the bindings sets every parameter back to NULL, so a later run cannot reuse a
        // stale value by mistake.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    long long Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
    wxString Text(int column) const
    {
        // A NULL column gives an empty string. The byte count is read after sqlite3_column_text so
        // that it measures that UTF-8 text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        if (!text)
            return wxString();
        return wxString::FromUTF8(text, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)));
    }
    std::vector<BYTE> Blob(int column) const
    {
        // A NULL or zero-length column gives an empty vector. Otherwise the bytes are copied,
        // because the engine's pointer lasts only until the next step or reset.
        const auto* bytes = static_cast<const BYTE*>(sqlite3_column_blob(m_stmt, column));
        const int size = sqlite3_column_bytes(m_stmt, column);
        if (!bytes || size <= 0)
            return {};
        return std::vector<BYTE>(bytes, bytes + size);
    }

private:
    void Check(int rc)
    {
        if (rc != SQLITE_OK)
            throw DbError(m_db);
    }
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

void Execute(sqlite3* db, const char* sql)
{
    // sqlite3_exec runs several semicolon-separated statements in turn, which kSchema needs. The
    // engine's message is copied before sqlite3_free releases it.
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error ? error : "unknown error";
        sqlite3_free(error);
        throw DbError(text.c_str());
    }
}

// A write transaction, rolled back unless committed.
class Transaction {
public:
    // BEGIN IMMEDIATE takes the write lock at the start. A busy file therefore fails here, before
    // any row changes, instead of part way through.
    explicit Transaction(sqlite3* db) : m_db(db) { Execute(db, "BEGIN IMMEDIATE"); }
    ~Transaction()
    {
        // The ROLLBACK result is ignored. When an exception leaves a try block, this destructor
        // runs before the catch block does.
        if (!m_done)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit()
    {
        // m_done is set only after COMMIT succeeds. If COMMIT throws, the destructor still tries a
        // rollback.
        Execute(m_db, "COMMIT");
        m_done = true;
    }

private:
    sqlite3* m_db;
    bool m_done = false;
};

// Show types and orientations are small codes; a damaged row must not turn
// into a huge number that later code shifts or indexes with.
int Code(long long value, int limit) { return value >= 0 && value <= limit ? static_cast<int>(value) : 0; }

void DeleteElementRows(sqlite3* db, long long symbolId, int& counter)
{
    // Attributes go first because their subquery finds NameIDs through the Name rows. Deleting the
    // names first would leave the attributes unreachable. The schema has no foreign keys, so
    // nothing cascades on its own.
    Statement attributes(db,
                         "DELETE FROM [Attribute] WHERE NameID IN (SELECT NameID FROM [Name] WHERE SymbolID = ?)");
    attributes.Bind(1, symbolId).Run(counter);
    Statement names(db, "DELETE FROM [Name] WHERE SymbolID = ?");
    names.Bind(1, symbolId).Run(counter);
    Statement symbol(db, "DELETE FROM [Symbol] WHERE SymbolID = ?");
    symbol.Bind(1, symbolId).Run(counter);
}

}  // namespace

CLibraryDb::CLibraryDb() = default;

// The path arrives without an extension, and ".mdb" is appended here.
wxString CLibraryDb::FileName(const wxString& path) { return FindFileIgnoringExtensionCase(path + wxS(".mdb")); }

CLibraryDb::~CLibraryDb() { CloseDatabase(); }

// This replaces the single shared observer for every library database at once.
void CLibraryDb::SetStatementObserver(std::function<void(int)> observer) { StatementObserver() = std::move(observer); }

void CLibraryDb::ReportOpenError(const wxString& why)
{
    Report().Add(2722, MB_OK, {GetPath(), why});
}

bool CLibraryDb::OpenDatabase(const wxString& file, bool create)
{
    CloseDatabase();
    // NOMUTEX leaves the handle without the engine's own serialization, so each CLibraryDb handle
    // belongs to one thread at a time.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.utf8_str().data(), &db, flags, nullptr);
    // On failure the engine may still hand back a handle carrying the message. It is closed here,
    // and closing a null handle is harmless.
    if (rc != SQLITE_OK) {
        const wxString why = db ? wxString::FromUTF8(sqlite3_errmsg(db)) : pelmar::ResourceText(2654);
        sqlite3_close(db);
        throw DbError(why);
    }
    m_db = db;
    sqlite3_busy_timeout(m_db, 2000);
    sqlite3_extended_result_codes(m_db, 1);
    // The only return value is true; every failure throws.
    return true;
}

void CLibraryDb::RefuseUnwritable(const wxString& file)
{
    // The database would write a file, or its journal into a folder, that its
    // user marked read-only when the program runs as the superuser: the bits
    // are asked first.
    const pelmar::WriteTarget target(file);
    if (!target.MayWrite())
        throw DbError(target.Refusal());
    // Every change goes through a journal made beside the file.
    if (!target.FolderTakesNewFiles())
        throw DbError(target.FolderRefusal());
}

void CLibraryDb::CloseDatabase()
{
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

bool CLibraryDb::Create(const wxString& path)
{
    StartReport();
    SetPath(path);
    CloseDatabase();
    const wxString file = FileName(path);
    try {
        // This refusal comes before the open with SQLITE_OPEN_CREATE, so an existing library is
        // never altered by Create.
        if (wxFileExists(file))
            throw DbError(pelmar::ResourceText(2647));
        RefuseUnwritable(file);
        OpenDatabase(file, true);
        Transaction transaction(m_db);
        // The whole schema runs inside one transaction, so a failure commits none of the tables.
        Execute(m_db, kSchema);
        transaction.Commit();
        ClearElements();
        return true;
    } catch (const std::exception& error) {
        // A non-null handle means OpenDatabase succeeded on a file that did not exist before this
        // call. The transaction has already rolled back by the time this runs.
        const bool created = m_db != nullptr;
        CloseDatabase();
        // A file this call made and could not finish is not left behind.
        if (created)
            wxRemoveFile(file);
        Report().Add(2676, MB_OK, {path, TextOf(error)});
        return false;
    }
}

void CLibraryDb::Open(const wxString& path)
{
    StartReport();
    // Reopening the same path keeps the current handle and only reads the names again.
    if (path != GetPath())
        CloseDatabase();
    SetPath(path);
    // The held elements are cleared before any check, so every failed Open leaves the store empty.
    ClearElements();
    const wxString file = FileName(path);
    try {
        if (!m_db) {
            // Only the Sqlite kind goes on to OpenDatabase. A Missing, Access or Other file throws
            // with its own resource text.
            switch (DetectLibraryFile(file)) {
            case LibraryFileKind::Missing:
                throw DbError(pelmar::ResourceText(2648));
            case LibraryFileKind::Access:
                throw DbError(pelmar::ResourceText(2649));
            case LibraryFileKind::Sqlite:
                break;
            case LibraryFileKind::Other:
                throw DbError(pelmar::ResourceText(2650));
            }
            OpenDatabase(file, false);
        }
        ReadNames();
    } catch (const std::exception& error) {
        // Failures are reported rather than passed on, and the caller gets no result.
        ReportOpenError(TextOf(error));
    }
}

bool CLibraryDb::ReadNames()
{
    // Ordering by NameID keeps the names in the order they were inserted. Attributes are not read
    // here.
    Statement rows(m_db,
                   "SELECT NameID, Name, SymbolID, Type, Reference, ppp, Description, ShowName, ShowRef "
                   "FROM [Name] ORDER BY NameID");
    while (rows.Step())
        AddNameRow(CLibraryNameRow::FromColumns(rows));
    return true;
}

void CLibraryDb::LoadAttributes(CLibraryStoreNameSet& element)
{
    Statement rows(m_db, "SELECT AttName, AttValue, ShowAtt FROM [Attribute] WHERE NameID = ? ORDER BY AttributeID");
    // One prepared query serves every name: bind, read all of its rows, then reset. A name already
    // loaded is skipped, so repeat calls cost nothing.
    for (int i = 0; i < element.GetCount(); ++i) {
        CLibraryStoreName* name = element.GetEntry(i);
        if (name->m_attributesLoaded)
            continue;
        std::vector<CSymbolField> attributes;
        rows.Bind(1, name->m_nameId);
        while (rows.Step()) {
            CSymbolField field;
            field.NAME = rows.Text(0);
            field.DEFAULT = rows.Text(1);
            // The show code is clamped to the range 0 to 0xFFFFFF, and any value outside it
            // becomes 0.
            field.FT = Code(rows.Int(2), 0xFFFFFF);
            attributes.push_back(std::move(field));
        }
        rows.Reset();
        name->m_attributes = std::move(attributes);
        name->m_attributesLoaded = 1;
    }
}

std::unique_ptr<CStream> CLibraryDb::OpenSymbolStream(const CLibraryStoreNameSet& element)
{
    // An id of -1 marks an element that has never been stored, so there is no row to read.
    if (element.GetId() == -1 || !m_db)
        return nullptr;
    try {
        // The held element takes the attributes, so that every copy made from
        // it afterwards has them.
        if (CLibraryStoreNameSet* held = FindElement(element.GetId()))
            LoadAttributes(*held);
        Statement row(m_db, "SELECT Data, DefRotate FROM [Symbol] WHERE SymbolID = ?");
        row.Bind(1, element.GetId());
        // A missing Symbol row gives null without a report.
        if (!row.Step())
            return nullptr;
        // DefRotate is clamped to 0 to 7, so a stored 12 or -1 turns into 0.
        return MakeDrawingRecordStream(row.Blob(0), Code(row.Int(1), 7));
    } catch (const std::exception& error) {
        ReportFileText(LibraryReadErrorText(GetPath(), TextOf(error)), MB_OK);
        return nullptr;
    }
}

wxString CLibraryDb::CheckLengths(const CLibraryStoreNameSet& element)
{
    auto tooLong = [](const wxString& what, const wxString& text, int limit) {
        // The offending text is cut to 40 characters and "..." is added. For example, a
        // 50-character name shows its first 40 characters followed by "...".
        return pelmar::ResourceText(2655, {what,
                                           text.Left(40) + (text.length() > 40 ? wxS("...") : wxS("")),
                                           wxString::Format(wxS("%d"), limit)});
    };
    // The first field found over its limit wins. An empty result means every name, reference,
    // description and attribute name fits. Attribute values are not checked.
    for (const CLibraryStoreName& name : element.GetEntries()) {
        if (name.m_name.length() > kNameLength)
            return tooLong(pelmar::ResourceText(2656), name.m_name, kNameLength);
        if (name.m_reference.length() > kReferenceLength)
            return tooLong(pelmar::ResourceText(2657), name.m_reference, kReferenceLength);
        if (name.m_description.length() > kDescriptionLength)
            return tooLong(pelmar::ResourceText(2658), name.m_description, kDescriptionLength);
        for (const CSymbolField& field : name.m_attributes)
            if (field.NAME.length() > kAttributeNameLength)
                return tooLong(pelmar::ResourceText(2659), field.NAME, kAttributeNameLength);
    }
    return wxString();
}

bool CLibraryDb::StoreSymbol(CLibraryStoreNameSet& element, CTavrinMultiSymbolDoc& drawing)
{
    StartReport();
    if (!m_db) {
        ReportOpenError(pelmar::ResourceText(2651));
        return false;
    }
    const wxString tooLong = CheckLengths(element);
    if (!tooLong.empty()) {
        Report().Add(2645, MB_ICONEXCLAMATION, {GetPath(), tooLong});
        return false;
    }
    std::vector<CLibraryStoreName> stored;
    long long symbolId = -1;
    try {
        // Writability is checked before the transaction starts, so a refusal never takes the write
        // lock.
        RefuseUnwritable(FileName(GetPath()));
        int counter = 0;
        Transaction transaction(m_db);
        if (element.GetId() != -1)
            DeleteElementRows(m_db, element.GetId(), counter);
        Statement symbol(m_db, "INSERT INTO [Symbol] (Data, DrawRotate, DefRotate, Type) VALUES (?, 0, ?, 1)");
        symbol.Bind(1, drawing.ToBytes()).Bind(2, element.ORIENTATION).Run(counter);
        // The rowid is read straight after the Symbol insert and before any other insert changes
        // it.
        symbolId = sqlite3_last_insert_rowid(m_db);
        // Held elements are keyed by int, so a larger rowid is refused and the transaction rolls
        // back.
        if (symbolId > INT_MAX)
            throw DbError(pelmar::ResourceText(2652));
        Statement nameRow(m_db,
                          "INSERT INTO [Name] (Name, SymbolID, Type, Reference, ppp, Description, ShowName, ShowRef) "
                          "VALUES (?, ?, 0, ?, ?, ?, ?, ?)");
        Statement attributeRow(m_db, "INSERT INTO [Attribute] (NameID, AttName, AttValue, ShowAtt) VALUES (?, ?, ?, ?)");
        for (const CLibraryStoreName& name : element.GetEntries()) {
            // Every name row of the element is given the same ppp value, taken from element.PPP.
            nameRow.Bind(1, name.m_name)
                .Bind(2, symbolId)
                .Bind(3, name.m_reference)
                .Bind(4, element.PPP)
                .Bind(5, name.m_description)
                .Bind(6, name.m_nameShowType)
                .Bind(7, name.m_refShowType)
                .Run(counter);
            // This is taken before the attribute inserts, each of which moves the last rowid.
            const long long nameId = sqlite3_last_insert_rowid(m_db);
            for (const CSymbolField& field : name.m_attributes)
                attributeRow.Bind(1, nameId).Bind(2, field.NAME).Bind(3, field.DEFAULT).Bind(4, field.FT).Run(counter);
            // The element as a re-read would give it: attributes come with the
            // first drawing request.
            CLibraryStoreName copy;
            copy.m_nameId = static_cast<int>(nameId);
            copy.m_name = name.m_name;
            copy.m_reference = name.m_reference;
            copy.m_description = name.m_description;
            copy.m_nameShowType = name.m_nameShowType;
            copy.m_refShowType = name.m_refShowType;
            stored.push_back(std::move(copy));
        }
        transaction.Commit();
    } catch (const std::exception& error) {
        // The transaction has already rolled back, and the held elements and the element's id are
        // still as they were before the call.
        Report().Add(2645, MB_ICONEXCLAMATION, {GetPath(), TextOf(error)});
        return false;
    }
    // The held elements follow the file without reading every name again
    // (imports and conversions store thousands of elements).
    // The element may be one this store holds: everything needed from it is
    // taken before the old one is let go.
    const int oldId = element.GetId();
    const BYTE ppp = element.PPP;
    // The caller's element now refers to the new rows. The old id was saved first so its held copy
    // can still be erased.
    element.SetId(static_cast<int>(symbolId));
    if (oldId != -1)
        EraseElement(oldId);
    // An element without names gets no held entry, although its Symbol row was written.
    if (!stored.empty()) {
        CLibraryStoreNameSet fresh(this);
        fresh.SetEntries(std::move(stored));
        fresh.PPP = ppp;
        PutElement(static_cast<int>(symbolId), fresh);
    }
    BumpGeneration();
    NotifyChanged();
    return true;
}

bool CLibraryDb::DeleteSymbol(const CLibraryStoreNameSet& element)
{
    StartReport();
    // Fails without any report when no file is open or the element was never stored.
    if (!m_db || element.GetId() == -1)
        return false;
    const int id = element.GetId();
    try {
        RefuseUnwritable(FileName(GetPath()));
        int counter = 0;
        Transaction transaction(m_db);
        DeleteElementRows(m_db, id, counter);
        transaction.Commit();
    } catch (const std::exception& error) {
        Report().Add(2646, MB_ICONEXCLAMATION, {GetPath(), TextOf(error)});
        return false;
    }
    // The held element is dropped only after the commit succeeds.
    EraseElement(id);
    BumpGeneration();
    NotifyChanged();
    return true;
}

bool CLibraryDb::ConvertTo(CLibraryStore&)
{
    StartReport();
    // The call always refuses with message 32795 and converts nothing.
    Report().Add(32795, MB_OK);
    return false;
}

void CLibraryDb::DropCreatedFiles()
{
    // The handle is closed and the held elements are cleared before the file is removed, so
    // nothing still points at a deleted file.
    CloseDatabase();
    ClearElements();
    wxRemoveFile(FileName(GetPath()));
}
