#include "netlist/SpiceAnalysisRun.h"

#include <wx/filename.h>

#include "netlist/SpiceDeckWriter.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

constexpr unsigned kDeckFellBack = 2740;        // "Файл описания схемы записан в %s"
constexpr unsigned kSimulatorMissing = 2741;    // "%s отсутствует."
constexpr unsigned kSimulatorUnusable = 2742;   // "%s испорчен или отсутствует."

// Hands the findings not told yet to the caller.
class Teller {
public:
    Teller(const CSpiceDeckWriter& writer, const CSpiceRunAnswers& answers) : m_writer(writer), m_answers(answers) {}
    void TellNew()
    {
        const std::vector<CDeckFinding>& all = m_writer.GetFindings();
        if (m_told < all.size() && m_answers.tell)
            m_answers.tell(std::vector<CDeckFinding>(all.begin() + static_cast<std::ptrdiff_t>(m_told), all.end()));
        m_told = all.size();
    }

private:
    const CSpiceDeckWriter& m_writer;
    const CSpiceRunAnswers& m_answers;
    std::size_t m_told = 0;
};

}  // namespace

CDeckLocation ChooseDeckPath(const wxString& designPath, const wxString& programFolder,
                             const wxString& userDataFolder)
{
    CDeckLocation location;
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

int RunSpiceAnalysis(CSpiceDeckWriter& writer, CTavrinMultiDoc& design, const CDeckLocation& deck,
                     const CSpiceAnalysis& analysis, const CSpiceRunAnswers& answers)
{
    Teller teller(writer, answers);
    // The body and its check; what they found is told before the values are asked.
    const bool written = writer.WriteSpiceDeck(design, deck.path);
    const bool checked = written && writer.CheckDeck() == 0 && writer.CanRun(analysis);
    teller.TellNew();
    bool accepted = false;
    if (checked) {
        CAnalysisParameters values = writer.ValuesForDialog(analysis);
        accepted = answers.values && answers.values(values, writer.GetAnalysisLists());
        if (accepted)
            writer.WriteAnalysisLines(analysis, values);
        else
            writer.FinishSpiceDeck(false);
        teller.TellNew();
    }
    if (answers.showBuildReport && !writer.Nets().GetReport().Entries().empty())
        answers.showBuildReport(writer.Nets().GetReport());
    if (answers.showFiles && !writer.GetFilesToShow().empty())
        answers.showFiles(writer.GetFilesToShow());
    if (!accepted)
        return -1;

    // The complete deck goes to the simulator; the messages name the program
    // where it was looked for.
    if (answers.tell && deck.fellBack)
        answers.tell({{pelmar::ResourceText(kDeckFellBack, {deck.path}), MB_ICONINFORMATION}});
    if (!answers.startSimulator)
        return 0;
    const CSimulatorPlace simulator = writer.GetSimulator();
    unsigned failed = 0;
    switch (answers.startSimulator(simulator, deck.path)) {
    case pelmar::ProgramStart::Started:
        break;
    case pelmar::ProgramStart::Missing:
        failed = kSimulatorMissing;
        break;
    case pelmar::ProgramStart::Unusable:
        failed = kSimulatorUnusable;
        break;
    }
    if (answers.tell && failed != 0)
        answers.tell({{pelmar::ResourceText(failed, {simulator.program}), MB_OK}});
    return 0;
}
