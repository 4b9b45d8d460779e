#pragma once
// The older binary form of a sheet: a file header, then byte-coded records
// (title block, options, resource tables, drawing objects) up to the code 0.
// It is only read, never written. Object records are read by the classes the
// object factory registers for their codes; a code that is an object's record
// but has no reader ends the read with a message, since its body length is
// unknown and the rest of the stream could not be trusted.
#include "objects/TavrinDoc.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

class CStream;
class CSheetOwner;

// The header at the start of a legacy stream.
class CFileHeader {
public:
    static constexpr int kCurrentVersion = 6;
    static constexpr std::int16_t kMagic = 3162;

    // The values of the current form: "Pelmar", version 6, magic 3162.
    CFileHeader();

    // Signature (the stream's string form), 1 byte of version, 2 bytes of
    // magic. Throws CStreamException when the stream ends first.
    void Read(CStream& stream);
    // Signature and magic first (message 1002), then the version (message
    // 1004); the message is reported (CFileReport) only when asked.
    bool IsValid(bool showMessages) const;

    wxString m_signature;
    std::uint8_t m_version;
    std::int16_t m_magic;
};

// Whether the stream starts with a valid legacy header (tested without
// messages); the stream's position is left where it was.
bool HasLegacyHeader(CStream& stream);

// Reads the records after a valid header into out. Sheet records go to the
// sheet (options and grid only with apply; title blocks and resource tables
// always). Errors are reported (CFileReport) as "Cannot load file.\n%s" and
// set *failed; what was read before stays in out. True when at least one
// object was read.
bool ReadLegacyRecords(CTavrinDoc& sheet, CStream& stream, bool apply, CTavrinDoc::ObjectVector& out,
                       bool* failed = nullptr);

// The sheet's reading of a stream that may be legacy: false (position restored) when the stream has no
// valid header; otherwise the records are read and read tells whether
// objects came.
bool ReadLegacyObjects(CTavrinDoc& sheet, CStream& stream, bool apply, CTavrinDoc::ObjectVector& out, bool& read);

// Loads a legacy stream (header included) into the sheet as a loaded sheet
// is: its records applied, its objects appended without undo records, its
// saved state recorded. False when the stream has no valid header or yields
// no object. *failed tells whether a record could not be read.
bool LoadBinarySheetInto(CTavrinDoc& sheet, CStream& stream, bool* failed = nullptr);
// A new sheet for owner loaded from a legacy stream (header included) as a
// loaded sheet is: its records applied, its objects in the list without undo
// records, its saved state recorded. Null when the stream has no valid header
// or yields no object. *failed tells whether a record could not be read.
std::unique_ptr<CTavrinDoc> LoadBinarySheet(CSheetOwner* owner, CStream& stream, bool* failed = nullptr);
