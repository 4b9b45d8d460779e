/*
 * Moves the stream's byte array to and from the clipboard through a wxCustomDataObject under a
 * given format. Both transfers are refused when no GUI application is running.
 */
#include "model/StreamClipboard.h"

#include <wx/app.h>
#include <wx/clipbrd.h>

namespace {
// The clipboard needs the GUI toolkit; in a console or headless run it must not
// be touched at all.
bool GuiRunning()
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    return app && app->IsGUI();
}
}  // namespace

wxDataFormat CStreamClipboard::DesignFormat()
{
    return wxDataFormat(wxS("Tavro Design"));
}

int CStreamClipboard::GetFromClipboard(const wxDataFormat& format)
{
    // Empties and rewinds first, so every failure leaves an empty stream. Clipboard data of size
    // zero still returns 1.
    m_data.clear();
    m_position = 0;
    if (!GuiRunning() || !wxTheClipboard->IsSupported(format))
        return 0;
    wxCustomDataObject object(format);
    if (!wxTheClipboard->GetData(object))
        return 0;
    const BYTE* p = static_cast<const BYTE*>(object.GetData());
    if (p && object.GetSize() > 0)
        m_data.assign(p, p + object.GetSize());
    return 1;
}

wxDataObjectSimple* CStreamClipboard::CreateDataObject(const wxDataFormat& format) const
{
    auto* object = new wxCustomDataObject(format);
    object->SetData(m_data.size(), m_data.data());
    return object;
}

bool CStreamClipboard::PutOnClipboard(const wxDataFormat& format)
{
    // Only adds to a clipboard the caller has already opened.
    if (!GuiRunning() || !wxTheClipboard->IsOpened())
        return false;
    return wxTheClipboard->AddData(CreateDataObject(format));
}
