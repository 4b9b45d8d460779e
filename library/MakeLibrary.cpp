// Builds a database library from XML library files: the build makes the
// starter library beside the program with it.
//
//   pelmar_make_library <library path without extension> <file.xml>...
//
// The library is made afresh (an old file at the path is replaced). Anything
// the import has to say fails the build, so that a damaged source never ships.
#include <cstdio>

#include <wx/filefn.h>
#include <wx/init.h>

#include "objects/ObjectFactory.h"
#include "symbols/LibraryDb.h"
#include "symbols/SymbolLibrary.h"

namespace {

int Fail(const wxString& what, const CFileReport& report)
{
    std::fprintf(stderr, "pelmar_make_library: %s\n%s\n", static_cast<const char*>(what.utf8_str()),
                 static_cast<const char*>(report.AllText().utf8_str()));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk() || argc < 3) {
        std::fprintf(stderr, "usage: pelmar_make_library <library path without extension> <file.xml>...\n");
        return 2;
    }
    RegisterSymbolLibrary(CObjectFactory::Get());
    const wxString path = wxString::FromUTF8(argv[1]);
    const wxString file = CLibraryDb::FileName(path);
    // Written beside the target and renamed over it, so that a program
    // running from the build folder never sees half a library.
    const wxString scratch = path + wxS(".new");
    const wxString scratchFile = CLibraryDb::FileName(scratch);
    if (wxFileExists(scratchFile))
        wxRemoveFile(scratchFile);
    int stored = 0;
    {
        CLibraryDb db;
        if (!db.Create(scratch))
            return Fail(wxS("cannot create ") + scratchFile, db.GetReport());
        for (int i = 2; i < argc; ++i) {
            const wxString source = wxString::FromUTF8(argv[i]);
            const int count = db.ImportXml(source);
            if (count < 0 || !db.GetReport().IsEmpty()) {
                const CFileReport report = db.GetReport();
                db.DropCreatedFiles();
                return Fail(wxS("cannot import ") + source, report);
            }
            stored += count;
        }
    }
    if (!wxRenameFile(scratchFile, file, true)) {
        wxRemoveFile(scratchFile);
        return Fail(wxS("cannot replace ") + file, CFileReport());
    }
    std::printf("%s: %d elements\n", static_cast<const char*>(file.utf8_str()), stored);
    return 0;
}
