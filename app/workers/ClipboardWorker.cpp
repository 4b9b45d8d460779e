/*
 * Puts a sheet's selection on the clipboard in the program's design format and, when they can be
 * made, as an enhanced metafile and a bitmap, then pastes the first usable of these back as design
 * objects or a picture. CanPaste answers from a cached AskOffer result, renewed once it is older
 * than kKeepMillis. Copy and Paste both clear that cache, so the next CanPaste asks the clipboard
 * afresh. Copy acts only while the select tool is current and something is selected.
 */
#include "app/workers/ClipboardWorker.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/time.h>

#include <memory>
#include <vector>

#include "model/StreamClipboard.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawMetaFile.h"
#include "objects/SheetClipboard.h"
#include "objects/SheetPicture.h"
#include "objects/TavrinDoc.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// The enhanced metafile under the names programs on this platform give it;
// the first is the one a copy offers.
std::vector<wxDataFormat> MetafileFormats() { return {wxDataFormat(wxS("image/emf")), wxDataFormat(wxS("image/x-emf"))}; }

// With no reason the plain refusal is shown; with one, the reason goes into a second message that
// carries an exclamation icon.
void ShowCannotPaste(const wxString& reason = wxString())
{
    // The plain refusal keeps its fixed words; a known reason gets a message of its own.
    if (reason.empty())
        pelmar::ShowMessageText(pelmar::ResourceText(2660), MB_OK);
    else
        pelmar::ShowMessageText(pelmar::ResourceText(2661, {reason}), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

bool CClipboardWorker::CanPaste()
{
    const wxLongLong now = wxGetLocalTimeMillis();
    // Example: an answer got at 10000 ms still serves a query at 10800 ms; a query at 11001 ms is
    // more than 1000 ms later and asks the clipboard again.
    if (!m_offerKnown || now - m_offerAskedAt > kKeepMillis) {
        m_offerAvailable = AskOffer();
        m_offerAskedAt = now;
        m_offerKnown = true;
    }
    return m_offerAvailable;
}

bool CClipboardWorker::AskOffer()
{
    // These are the formats Paste can take: the design format, a bitmap, or a metafile under
    // either of its names.
    if (wxTheClipboard->IsSupported(CStreamClipboard::DesignFormat()) ||
        wxTheClipboard->IsSupported(wxDataFormat(wxDF_BITMAP)))
        return true;
    for (const wxDataFormat& format : MetafileFormats())
        if (wxTheClipboard->IsSupported(format))
            return true;
    return false;
}

bool CClipboardWorker::IsSelectTool(const CTavrinDoc& sheet)
{
    // A sheet with no tool counts as not having the select tool.
    return sheet.GetTool() && sheet.GetTool()->GetKind() == KIND_EDIT_TOOL;
}

bool CClipboardWorker::Copy(CTavrinDoc& sheet)
{
    if (!IsSelectTool(sheet) || !sheet.HasSelection())
        return false;
    CStreamClipboard design;
    wxString error;
    // A selection that cannot be written shows the writer's error text, and nothing reaches the
    // clipboard.
    if (!WriteSelectionXml(sheet, design, &error)) {
        pelmar::ShowMessageText(pelmar::ResourceText(2662, {error}), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    auto offer = std::make_unique<wxDataObjectComposite>();
    // Passing true marks the design format as the composite's preferred format.
    offer->Add(design.CreateDataObject(CStreamClipboard::DesignFormat()), true);
    const std::vector<BYTE> metafile = sheet.ExportMetafile(wxString(), false);
    // An empty metafile is left out, but the copy still offers the design format and the bitmap.
    if (!metafile.empty()) {
        auto* picture = new wxCustomDataObject(MetafileFormats().front());
        picture->SetData(metafile.size(), metafile.data());
        offer->Add(picture);
    }
    const wxImage image = CSheetPicture(sheet).Render(100, false, CSheetPicture::kMargin);
    // A rendering that fails adds no bitmap; the copy still goes ahead with the other formats.
    if (image.IsOk())
        offer->Add(new wxBitmapDataObject(wxBitmap(image)));

    // Cleared before the clipboard opens, so even a failed copy makes the next CanPaste ask again.
    m_offerKnown = false;
    // The locker opens the clipboard and closes it when it goes out of scope, on every return
    // path.
    wxClipboardLocker open;
    if (!open || !wxTheClipboard->SetData(offer.get())) {
        pelmar::ShowMessageText(pelmar::ResourceText(2662, {pelmar::ResourceText(2663)}), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    offer.release();  // the clipboard's now
    return true;
}

bool CClipboardWorker::Paste(CTavrinDoc& sheet)
{
    // Pasting can change nothing offered, yet the cache is cleared so the next CanPaste reflects
    // the clipboard as it now is.
    m_offerKnown = false;
    wxClipboardLocker open;
    if (!open) {
        ShowCannotPaste();
        return false;
    }
    // The program's own format is tried first, then a metafile, then a bitmap.
    if (wxTheClipboard->IsSupported(CStreamClipboard::DesignFormat())) {
        CStreamClipboard stream;
        if (!stream.GetFromClipboard(CStreamClipboard::DesignFormat())) {
            ShowCannotPaste();
            return false;
        }
        wxString error;
        if (!PasteSelectionXml(sheet, stream, &error)) {
            wxString reason = pelmar::ResourceText(2664);
            if (!error.empty())
                reason += wxS("\n") + error;
            ShowCannotPaste(reason);
        }
        // True even after a failed paste with its message, so the caller still shows the sheet
        // anew.
        return true;
    }
    // Only the first metafile name on offer is tried; if its data cannot be read, the paste fails
    // without falling back to the bitmap.
    for (const wxDataFormat& format : MetafileFormats()) {
        if (!wxTheClipboard->IsSupported(format))
            continue;
        wxCustomDataObject data(format);
        auto picture = std::make_unique<CDrawMetaFile>(&sheet);
        // The paste fails on missing data or on bytes that SetFromMetafile rejects as kNoPicture.
        if (!wxTheClipboard->GetData(data) || !data.GetData() ||
            picture->SetFromMetafile(std::vector<BYTE>(static_cast<const BYTE*>(data.GetData()),
                                                       static_cast<const BYTE*>(data.GetData()) + data.GetSize())) ==
                CDrawMetaFile::kNoPicture) {
            ShowCannotPaste(pelmar::ResourceText(2665));
            return false;
        }
        sheet.InsertPicture(std::move(picture));
        return true;
    }
    if (wxTheClipboard->IsSupported(wxDataFormat(wxDF_BITMAP))) {
        wxBitmapDataObject data;
        auto picture = std::make_unique<CDrawMetaFile>(&sheet);
        if (!wxTheClipboard->GetData(data) || !data.GetBitmap().IsOk() || !picture->SetFromBitmap(data.GetBitmap())) {
            ShowCannotPaste(pelmar::ResourceText(2665));
            return false;
        }
        // The box takes the bitmap's own proportions.
        picture->FitToPicture();
        sheet.InsertPicture(std::move(picture));
        return true;
    }
    // Nothing on the clipboard is in a format this code can paste.
    ShowCannotPaste();
    return false;
}
