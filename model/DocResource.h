#pragma once
// The base of a sheet's resource tables (fonts, line styles, fill styles, pictures,
// symbol definitions). Drawing objects hold 16-bit ids into these tables instead of the
// values themselves.
//
// A table is a chain of entries; its first entry (the head) is the table's default and
// every table operation is called on the head. Each entry owns the entries behind it.
// Ids are handed out in chain order (head 0, then 1, 2, ...) and entries are never
// removed while the sheet lives.
//
// Merging: an entry takes part in de-duplication only while its file id is -1. Run-time
// additions (file id -1) therefore keep merging with later equal values, while an entry
// matched during a load carries that file's id and merges with nothing more until the
// next ResetMapping. The head starts with file id 0, so nothing merges into it before
// the first reset.
//
// Reads keep the ids of the file where they can: an entry read under an id past the
// end of the table takes that place (the places between stay empty entries that
// nothing uses), so that the ids objects hold are the file's and an unchanged sheet
// saves the bytes it was read from. A whole sheet's load keeps them also where an
// equal entry elsewhere could be shared (AddRead).
#include "platform/WinTypes.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class CTavrinDoc;
class CStream;

// String-table ids of what the load report says was done with an entry whose id is
// unusable: left out (nothing can name it), kept under a new id.
inline constexpr unsigned kEntryLeftOut = 4775;
inline constexpr unsigned kEntryKeptUnderNewId = 4776;
class CXMLReader;
class CXMLWriter;

class CDocResource {
public:
    // Highest id a table hands out (ids are signed 16-bit in files and objects).
    static constexpr short kMaxId = 32767;
    // What Add answers when the table is full; Find maps it to the head.
    static constexpr short kNoId = -1;

    CDocResource() = default;
    // Destroys the chain behind this entry, then the entry.
    virtual ~CDocResource();
    CDocResource(const CDocResource&) = delete;
    CDocResource& operator=(const CDocResource&) = delete;

    // Whether the two entries hold equal values.
    virtual bool IsEqual(const CDocResource& other) const = 0;
    // Writes the content of the entry's element (the element and its id are written by
    // SaveXmlList).
    virtual void WriteEntry(CTavrinDoc* owner, CXMLWriter& writer) const = 0;
    // Reads one record of a legacy table and adds it to this table (called on the head).
    virtual void ReadEntryBinary(CTavrinDoc* owner, CStream& stream, short fileId) = 0;
    // Reads one entry element (the reader has just returned it) and adds it to this
    // table (called on the head).
    virtual void ReadEntryXml(CTavrinDoc* owner, CXMLReader& reader) = 0;

    // Table operations, called on the head.

    // Stores the value of entry and returns its id. The table takes the entry: an equal
    // unmatched entry is reused (and takes fileId) and the new one deleted, or the new one
    // is linked at the end under a fresh id. When every id is taken the entry is deleted
    // and kNoId returned.
    short Add(CDocResource* entry, short fileId);
    short Add(std::unique_ptr<CDocResource> entry, short fileId);
    // Adds an entry read from a file. Id 0 is always the head, the table's built-in
    // default, so an element under id 0 holding the head's kind of value (IsHeadValue)
    // is the head itself: the head takes file id 0 and the read entry is dropped.
    // An unmatched entry under the file's id with an equal value takes the file id.
    // Otherwise a read into a sheet of its own entries (a paste, an import) merges
    // with an equal unmatched entry first; a whole sheet's load (ResetMapping with
    // keepFileIds) does not, so that an equal entry elsewhere does not take the
    // entry's id from it. An id past the end of the table is then given to the
    // entry, with empty entries in the places between; anything else goes through
    // Add. A legacy table's records (LoadBinaryList) go through Add as they always did.
    short AddRead(std::unique_ptr<CDocResource> entry, short fileId);
    // The entry with this id; the head when the table has none.
    CDocResource* Find(short id);
    const CDocResource* Find(short id) const;
    // Whether an entry was loaded under fileId.
    bool KnowsFileId(short fileId) const;
    // The id of the entry loaded under fileId (the last one in chain order when several
    // were); 0 when the file did not define it. -1 is no file's id: it answers 0 rather
    // than some run-time entry.
    short MapFileId(short fileId) const;
    void MarkUsed(short id);
    // Keeps the entry written while nothing uses it: one the file gave under an id
    // that cannot be named, whose value would otherwise be lost at the next save.
    void MarkKept(short id);
    void ClearUsed();
    // Forgets every file id (sets them to -1), so all entries but the empty places
    // take part in merging.
    // keepFileIds: the entries read next are a whole sheet's, which keep their ids
    // (AddRead).
    void ResetMapping(bool keepFileIds = false);
    // Writes every used entry that has a value to write as <element id='n'>...</element>,
    // in chain order.
    void SaveXmlList(CTavrinDoc* owner, const wxString& element, CXMLWriter& writer) const;
    // A legacy table: a 16-bit count, then per entry a 16-bit file id and the record.
    // Throws CStreamException when the data ends early.
    void LoadBinaryList(CTavrinDoc* owner, CStream& stream);
    // The file ids of the entries in chain order, and putting them back: a
    // read nested inside a load (a library drawing fetched while a file is
    // being read) leaves the outer load's mapping as it found it. Entries
    // added since the ids were taken become run-time entries (file id -1), and
    // whether the reads keep their ids (ResetMapping) is put back too.
    std::vector<short> GetFileIds() const;
    bool KeepsFileIds() const { return m_keepFileIds; }
    void RestoreFileIds(const std::vector<short>& ids, bool keepFileIds = false);

    // Number of entries, the head included.
    int GetCount() const;

    short GetIndex() const { return m_index; }
    short GetFileId() const { return m_fileId; }
    bool IsUsed() const { return m_used; }
    CDocResource* GetNext() const { return m_next; }

protected:
    // Called on an entry handed to Add just before it is linked in or deleted, with the
    // head of the table; lets a table take over what the entry's value refers to.
    virtual void HandOverValue(CDocResource& /*head*/) {}
    // Whether this entry, read under id 0, stands for the table's head (AddRead).
    virtual bool IsHeadValue(const CDocResource& /*head*/) const { return false; }
    // Whether SaveXmlList writes this entry when it is used; an entry with nothing
    // to write (the empty head of the picture table) is left out.
    virtual bool HasValueToWrite() const { return true; }
    // ClearUsed has just cleared this entry's flag: an entry that keeps marks of
    // its own (which parts of its value are in use) clears them too.
    virtual void OnUsedCleared() {}
    // An entry of the table's kind holding its empty value: what stands in the
    // places a load leaves between the ids of a file.
    virtual std::unique_ptr<CDocResource> MakeEmpty() const = 0;

private:
    // The file id of an empty place: it never merges and no file id maps to it, so
    // that what later reads and additions get does not hang on where the gaps were.
    static constexpr short kEmptyPlace = -2;
    // The most empty places one entry of a whole load may leave before it to
    // keep its file id.
    static constexpr short kMaxKeptGap = 1024;

    // The unmatched entry equal to entry that Add would share, null when none is.
    CDocResource* FindUnmatchedEqual(const CDocResource& entry) const;
    // Takes entry's value into the unmatched entry `into` under fileId; deletes entry.
    short Merge(CDocResource& into, CDocResource* entry, short fileId);
    // Links entry at the end of the chain under the next id (kNoId when every id is
    // taken: the entry is deleted).
    short Append(CDocResource* entry, short fileId);

    // Chain in id order; kept by the head only, built on first use.
    const std::vector<CDocResource*>& Chain() const;

    short m_index = 0;
    short m_fileId = 0;
    bool m_used = false;
    bool m_kept = false;
    CDocResource* m_next = nullptr;

    mutable std::vector<CDocResource*> m_chain;
    // Head only: how many entries have file id -1 (may take part in merging), so that
    // adding during a load does not compare against every entry already matched.
    int m_unmatched = 0;
    // Head only: the entries being read are a whole sheet's (ResetMapping), or a
    // legacy table's (LoadBinaryList).
    bool m_keepFileIds = false;
    bool m_readingLegacy = false;
};

// Reads exactly count bytes or throws CStreamException (legacy records).
void ReadResourceBytes(CStream& stream, void* buffer, unsigned count);
// A little-endian 32-bit value of a legacy record.
std::uint32_t ResourceUInt32At(const unsigned char* bytes);
// The "id" attribute of an entry element: its file id, -1 when it has none. An id
// no entry can carry (no number, below 0, above kMaxId) is reported to the load
// report as unusable (what the caller does with the entry, `done`, said with it)
// and sets *unusable; the answer is then -1.
short ReadResourceFileId(CXMLReader& reader, bool* unusable = nullptr, unsigned done = kEntryLeftOut);
// An object's reference to an entry (a style, a font, a symbol definition) from
// the named attribute: false when absent, or unusable as an id (reported: the
// object keeps the entry it had).
bool ReadResourceReference(CXMLReader& reader, const wchar_t* name, short& fileId);
// A colour element (its text in hexadecimal) as a colour.
COLORREF ReadResourceColour(CXMLReader& reader);
