#include "netlist/SpiceAnalysisRun.h"

#include <wx/filename.h>

#include "netlist/SpiceDeckWriter.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

constexpr unsigned kDeckFellBack = 2740;        // "Файл описания схемы записан в %s"
constexpr unsigned kSimulatorMissing = 2741;    // "%s отсутствует."
constexpr unsigned kSimulatorUnusable = 2742;   // "%s испорчен или отсутствует."

}  // namespace

void CSpiceAnalysisRun::TellNew()
{
    const std::vector<CDeckFinding>& all = m_writer.GetFindings();
    if (m_told < all.size() && m_answers.tell)
        m_answers.tell(std::vector<CDeckFinding>(all.begin() + static_cast<std::ptrdiff_t>(m_told), all.end()));
    m_told = all.size();
}

CSpiceAnalysisRun::Deck CSpiceAnalysisRun::ChooseDeck(const wxString& designPath, const wxString& programFolder,
                                                      const wxString& userDataFolder)
{
    Deck location;
    if (!designPath.empty()) {
        // Only the file's own name loses its extension: a dot in a folder's
        // name (hidden folders) must not move the deck out of the folder.
        wxFileName name(designPath);
        name.SetExt(wxS("cir"));
        location.path = name.GetFullPath();
        return location;
    }
    wxString folder = programFolder;
    if (!folder.empty() && !folder.EndsWith(wxS("/")))
        folder += wxS("/");
    if (folder.empty() || !wxFileName::IsDirWritable(folder)) {
        folder = userDataFolder;
        if (!folder.EndsWith(wxS("/")))
            folder += wxS("/");
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        location.fellBack = true;
    }
    location.path = folder + wxS("output.cir");
    return location;
}

int CSpiceAnalysisRun::Run(CTavrinMultiDoc& design, const Deck& deck, const CSpiceAnalysis& analysis)
{
    // The body and its check; what they found is told before the values are asked.
    const bool written = m_writer.WriteSpiceDeck(design, deck.path);
    const bool checked = written && m_writer.CheckDeck() == 0 && m_writer.CanRun(analysis);
    TellNew();
    bool accepted = false;
    if (checked) {
        CAnalysisParameters values = m_writer.ValuesForDialog(analysis);
        accepted = m_answers.values && m_answers.values(values, m_writer.GetAnalysisLists());
        if (accepted)
            m_writer.WriteAnalysisLines(analysis, values);
        else
            m_writer.FinishSpiceDeck(false);
    }
    End();
    // A deck that did not reach its file whole is no deck to run.
    if (!accepted || !m_writer.IsDeckWritten())
        return -1;
    StartSimulator(deck);
    return 0;
}

int CSpiceAnalysisRun::WriteDeckOnly(CTavrinMultiDoc& design, const wxString& path)
{
    bool written = false;
    {
        const std::shared_ptr<void> wait = m_answers.busy ? m_answers.busy() : nullptr;
        written = m_writer.WriteSpiceDeck(design, path);
        if (written)
            m_writer.FinishSpiceDeck(true);
    }
    End();
    return written && m_writer.IsDeckWritten() ? 0 : -1;
}

void CSpiceAnalysisRun::End()
{
    TellNew();
    if (m_answers.showBuildReport && !m_writer.Nets().GetReport().Entries().empty())
        m_answers.showBuildReport(m_writer.Nets().GetReport());
    if (m_answers.showFiles && !m_writer.GetFilesToShow().empty())
        m_answers.showFiles(m_writer.GetFilesToShow());
}

void CSpiceAnalysisRun::StartSimulator(const Deck& deck)
{
    // The messages name the program where it was looked for.
    if (m_answers.tell && deck.fellBack)
        m_answers.tell({{pelmar::ResourceText(kDeckFellBack, {deck.path}), MB_ICONINFORMATION}});
    if (!m_answers.startSimulator)
        return;
    const CSimulatorPlace simulator = m_writer.GetSimulator();
    unsigned failed = 0;
    switch (m_answers.startSimulator(simulator, deck.path)) {
    case pelmar::ProgramStart::Started:
        break;
    case pelmar::ProgramStart::Missing:
        failed = kSimulatorMissing;
        break;
    case pelmar::ProgramStart::Unusable:
        failed = kSimulatorUnusable;
        break;
    }
    if (m_answers.tell && failed != 0)
        m_answers.tell({{pelmar::ResourceText(failed, {simulator.program}), MB_OK}});
}
