/*
 * File() builds a single LibraryFile on its first call and keeps it for the rest of the process,
 * so the library is written once and its folder is removed when the static is destroyed at exit.
 * The constructor lets CLibraryDb create the library, then fills its tables straight through
 * sqlite3 with three prepared statements. Each Name row is linked to its Symbol row, and each
 * Attribute row to its Name row, through sqlite3_last_insert_rowid.
 */
#pragma once
// A database library of 10,000 generated elements (one name, two attributes
// and a small drawing of two pins and a rectangle each), written once per run
// into a temporary folder, for the library benchmarks.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <wx/string.h>

#include "symbols/LibraryDb.h"

namespace bench {

constexpr int kElements = 10000;

const char* const kDrawing =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tavro>\n"
    "<PIN pos='-10.00000,-4.00000' which='0' elec='0' direction='3' part='0' number='1' show='3' length='10' "
    "number_pos='0' centre_name='0'>IN</PIN>\n"
    "<PIN pos='0.00000,-4.00000' which='0' elec='0' direction='2' part='0' number='2' show='3' length='10' "
    "number_pos='0' centre_name='0'>OUT</PIN>\n"
    "<RECTANGLE a='-8.00000,-8.00000' b='0.00000,0.00000' style='0' fill='0'/>\n</Tavro>\n";

// The library file, made once per run: 10,000 elements of one name and two
// attributes each, written in one transaction.
struct LibraryFile {
    LibraryFile()
    {
        char pattern[] = "/tmp/pelmar-bench-lib-XXXXXX";
        // mkdtemp replaces the XXXXXX in pattern in place and returns it; folder keeps a copy,
        // since pattern dies with the constructor.
        folder = mkdtemp(pattern);
        path = wxString::FromUTF8(folder + "/parts");
        CLibraryDb db;
        db.Create(path);
        sqlite3* handle = nullptr;
        sqlite3_open((folder + "/parts.mdb").c_str(), &handle);
        // All 40,000 inserts (10,000 symbols, 10,000 names, 20,000 attributes) go into one
        // transaction, committed below, rather than one autocommit transaction per row.
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* symbol = nullptr;
        sqlite3_stmt* name = nullptr;
        sqlite3_stmt* attribute = nullptr;
        sqlite3_prepare_v2(handle, "INSERT INTO Symbol (Data, DrawRotate, DefRotate, Type) VALUES (?, 0, 0, 1)", -1,
                           &symbol, nullptr);
        sqlite3_prepare_v2(handle,
                           "INSERT INTO Name (Name, SymbolID, Type, Reference, ppp, Description, ShowName, ShowRef) "
                           "VALUES (?, ?, 0, 'U?', 1, ?, 0, 0)",
                           -1, &name, nullptr);
        sqlite3_prepare_v2(handle, "INSERT INTO Attribute (NameID, AttName, AttValue, ShowAtt) VALUES (?, ?, ?, 4)",
                           -1, &attribute, nullptr);
        for (int i = 0; i < kElements; ++i) {
            // SQLITE_STATIC fits because kDrawing lives for the whole program; the length leaves
            // out the terminating zero.
            sqlite3_bind_blob(symbol, 1, kDrawing, static_cast<int>(std::char_traits<char>::length(kDrawing)),
                              SQLITE_STATIC);
            sqlite3_step(symbol);
            sqlite3_reset(symbol);
            // This is the new Symbol row's id, which the Name row below refers to.
            const sqlite3_int64 symbolId = sqlite3_last_insert_rowid(handle);
            // 7919 shares no factor with 100000, so the 10,000 names are distinct; for example, i
            // = 13 gives 102947 % 100000, which is "PART2947".
            const std::string text = "PART" + std::to_string(i * 7919 % 100000);
            const std::string description = "Generated part number " + std::to_string(i);
            // SQLITE_TRANSIENT makes sqlite copy the text, because text and description end with
            // this iteration.
            sqlite3_bind_text(name, 1, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(name, 2, symbolId);
            sqlite3_bind_text(name, 3, description.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(name);
            sqlite3_reset(name);
            const sqlite3_int64 nameId = sqlite3_last_insert_rowid(handle);
            // Both attributes take the part's name as their value.
            for (const char* field : {"VALUE", "FOOTPRINT"}) {
                sqlite3_bind_int64(attribute, 1, nameId);
                sqlite3_bind_text(attribute, 2, field, -1, SQLITE_STATIC);
                sqlite3_bind_text(attribute, 3, text.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(attribute);
                sqlite3_reset(attribute);
            }
        }
        sqlite3_finalize(symbol);
        sqlite3_finalize(name);
        sqlite3_finalize(attribute);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
    }
    ~LibraryFile()
    {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    wxString path;
};

inline LibraryFile& File()
{
    static LibraryFile file;
    return file;
}

}  // namespace bench
