/*
 * Reads a text file into a read-only document for the text viewer. LoadFile decodes the whole file
 * and, on success, names the document and refreshes its views. OpenInViewer loads the file before
 * it gives the document a view.
 */
#include "app/TextEditDoc.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <cerrno>
#include <cstring>

#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTextEditDoc, wxDocument);

namespace {

// UTF-8 is tried first. wxString::FromUTF8 yields an empty string for invalid UTF-8, so a
// non-empty file that decodes to nothing is read again in the Windows-1251 code page; an empty
// file stays empty.
wxString DecodeText(const wxCharBuffer& bytes, size_t length)
{
    wxString text = wxString::FromUTF8(bytes.data(), length);
    if (text.empty() && length > 0)
        text = wxString(bytes.data(), wxCSConv(wxFONTENCODING_CP1251), length);
    return text;
}

}  // namespace

bool CTextEditDoc::LoadFile(const wxString& path, bool readOnly)
{
    // Set before reading, so the flag holds even when the read fails.
    m_readOnly = readOnly;
    wxString reason;
    bool read = false;
    {
        // wxLogNull silences wx's own error logging for this block, so a failure shows only the
        // message below, after the block has closed.
        wxLogNull quiet;
        wxFFile file;
        // errno is cleared so a stale value is not reported; when no call sets it, EIO's text is
        // given as the reason.
        errno = 0;
        if (file.Open(path, "rb")) {
            const wxFileOffset length = file.Length();
            if (length >= 0) {
                wxCharBuffer bytes(static_cast<size_t>(length));
                if (file.Read(bytes.data(), static_cast<size_t>(length)) == static_cast<size_t>(length)) {
                    m_text = DecodeText(bytes, static_cast<size_t>(length));
                    read = true;
                }
            }
        }
        if (!read)
            reason = wxString::FromUTF8(std::strerror(errno != 0 ? errno : EIO));
    }
    if (!read) {
        pelmar::ShowMessageText(pelmar::ResourceText(2674, {reason}), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The path names the window; the file is not a recent design.
    SetFilename(path, true);
    SetTitle(wxFileName(path).GetFullName());
    Modify(false);
    UpdateAllViews();
    return true;
}

CTextEditDoc* CTextEditDoc::OpenInViewer(wxDocTemplate* textTemplate, const wxString& path)
{
    if (!textTemplate)
        return nullptr;
    auto* document = dynamic_cast<CTextEditDoc*>(textTemplate->CreateDocument(wxString(), wxDOC_SILENT));
    if (!document)
        return nullptr;
    // Read before any window opens, so a failed read leaves no window.
    if (!document->LoadFile(path, true) || !textTemplate->CreateView(document)) {
        // With no view left the framework deletes the document itself.
        document->DeleteAllViews();
        return nullptr;
    }
    document->UpdateAllViews();
    return document;
}
