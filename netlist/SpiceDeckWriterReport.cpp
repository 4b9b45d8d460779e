// The check report beside a SPICE deck: every part without a template and
// every template fault of the deck's run, then the number of errors.
#include "netlist/SpiceDeckWriter.h"

#include <wx/filename.h>

#include "netlist/NetListPart.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "symbols/DrawMethod.h"

namespace {
constexpr unsigned kWriteErrorMessage = 1016;  // "Ошибка записи в файл"
constexpr std::size_t kMaxReportLine = 1023;
}  // namespace

wxString CSpiceDeckWriter::CheckReportPath(const wxString& deckPath)
{
    // Only the file's own name loses its extension: a dot in a folder's name
    // must not move the report out of the deck's folder, nor a hidden
    // folder's leave it a bare ".tst".
    wxFileName name(deckPath);
    name.SetExt(wxS("tst"));
    return name.GetFullPath();
}

void CSpiceDeckWriter::OpenCheckReport(const wxString& deckPath)
{
    m_spice.reportPath = CheckReportPath(deckPath);
    m_spice.reportErrors = 0;
    pelmar::UseUserCharacterLocale();
    if (!m_spice.report.Open(m_spice.reportPath, "w")) {
        wxString text;
        if (!pelmar::detail::LoadMessageText(kWriteErrorMessage, &text))
            text = pelmar::MissingResourceText();
        // Which file, and why.
        AddFinding(text + wxS("\n") + m_spice.report.Error(), MB_ICONINFORMATION);
        return;
    }
    m_spice.report.Write(pelmar::ResourceText(2797, {deckPath}));
}

void CSpiceDeckWriter::AddReportLine(const wxString& line)
{
    ++m_spice.reportErrors;
    const wxString& cut = line.length() > kMaxReportLine ? line.Left(kMaxReportLine) : line;
    if (m_heldReport)
        *m_heldReport += cut;
    else
        m_spice.report.Write(cut);
}

void CSpiceDeckWriter::CloseCheckReport(bool show)
{
    if (!m_spice.report.IsOpen())
        return;
    m_spice.report.Write(pelmar::ResourceText(2798, {wxString::Format(wxS("%d"), m_spice.reportErrors)}));
    if (!m_spice.report.Close()) {
        AddFinding(m_spice.report.Error(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (show || m_spice.reportErrors > 0)
        m_spice.filesToShow.push_back(m_spice.reportPath);
}

wxString CSpiceDeckWriter::ReportPartHead(const CNetListPart& part, int sheet)
{
    wxString reference, name;
    if (part.symbol) {
        reference = part.symbol->GetReference();
        part.symbol->GetName(name);
    }
    return reference + wxS(": ") + name + wxString::Format(wxS(" on sheet %d "), sheet);
}
