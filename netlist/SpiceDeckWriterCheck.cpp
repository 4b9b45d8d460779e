// The deck check: reads a written deck back before its analysis lines are
// added, keeps the simulator's line length, checks every included model file
// in the simulator's folder, collects the source names and advises on the
// size of study assignments. A failed check finishes the deck. Every
// message is a finding for the caller, in the order met.
#include "netlist/SpiceDeckWriter.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

constexpr std::size_t kMaxLine = 80;  // visible characters the simulator takes
constexpr int kMaxModelLines = 75;

// The visible length: the line end does not count.
std::size_t VisibleLength(const wxString& line)
{
    std::size_t n = line.length();
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        --n;
    return n;
}

// Without leading blanks and tabs.
wxString Unindented(const wxString& line)
{
    std::size_t i = 0;
    while (i < line.length() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    return line.Mid(i);
}

bool StartsWith(const wxString& text, const char* head) { return text.StartsWith(wxString::FromAscii(head)); }

// The file an include line names: the text after the keyword's blank without
// leading blanks, tabs and dots, and without its line end; "\" separators
// become "/", and the name is appended to the folder as it stands.
wxString ModelFilePath(const wxString& folder, const wxString& line)
{
    const int blank = line.Find(' ');
    if (blank == wxNOT_FOUND)
        return folder;
    wxString name = line.Mid(static_cast<std::size_t>(blank) + 1);
    std::size_t i = 0;
    while (i < name.length() && (name[i] == ' ' || name[i] == '\t' || name[i] == '.'))
        ++i;
    name = name.Mid(i);
    while (!name.empty() && (name.Last() == '\n' || name.Last() == '\r'))
        name.RemoveLast();
    name.Replace(wxS("\\"), wxS("/"));
    return folder + name;
}

}  // namespace

bool CSpiceDeckWriter::CheckModelFile(const wxString& path)
{
    const wxString lower = path.Lower();
    const bool md = lower.EndsWith(wxS("md"));
    if (!md && !lower.EndsWith(wxS("sc"))) {
        AddFinding(pelmar::ResourceText(2723, {path}), MB_OK);
        return false;
    }
    pelmar::CLocaleTextFile file;
    if (!file.Open(path, "r")) {
        AddFinding(pelmar::ResourceText(2724, {path}), MB_OK);
        return false;
    }
    int counted = 0;
    bool firstLine = true;
    bool endsSeen = false;
    int countAtEnds = 0;
    wxString raw;
    while (file.ReadLine(raw)) {
        if (VisibleLength(raw) >= kMaxLine) {
            AddFinding(pelmar::ResourceText(2725, {raw}), MB_ICONINFORMATION);
            return false;
        }
        const wxString line = Unindented(raw).Lower();
        if (StartsWith(line, "*"))
            continue;
        if (md) {
            if (!StartsWith(line, ".") && !StartsWith(line, "+")) {
                AddFinding(pelmar::ResourceText(2726, {raw}), MB_OK);
                return false;
            }
            if (StartsWith(line, ".") && !StartsWith(line, ".mod")) {
                AddFinding(pelmar::ResourceText(2727, {raw}), MB_OK);
                return false;
            }
            if (++counted > kMaxModelLines)
                AddFinding(pelmar::ResourceText(2728, {path}), MB_OK);
            continue;
        }
        if (firstLine && !StartsWith(line, ".subckt")) {
            AddFinding(pelmar::ResourceText(2729, {raw}), MB_OK);
            return false;
        }
        firstLine = false;
        if (StartsWith(line, "\n") || StartsWith(line, "\r") || line.empty())
            continue;
        ++counted;
        if (!StartsWith(line, "."))
            continue;
        if (!endsSeen && StartsWith(line, ".ends")) {
            endsSeen = true;
            countAtEnds = counted;
        }
        if (counted > kMaxModelLines)
            AddFinding(pelmar::ResourceText(2730, {path}), MB_OK);
    }
    if (!md && (!endsSeen || counted != countAtEnds)) {
        AddFinding(pelmar::ResourceText(2731), MB_OK);
        return false;
    }
    return true;
}

CSimulatorPlace CSpiceDeckWriter::GetSimulator() const
{
    return m_spice.simulator ? *m_spice.simulator : CSimulatorPlace::BesideProgram();
}

int CSpiceDeckWriter::CheckDeck()
{
    m_spice.sources.clear();
    m_spice.voltageSources.clear();
    auto fail = [this]() {
        FinishSpiceDeck(false);
        return -1;
    };
    m_spice.deck.Rewind();
    int index = 0;
    int elements = 0;
    int aLines = 0;
    const wxString folder = GetSimulator().folder;
    wxString raw;
    while (m_spice.deck.ReadLine(raw)) {
        if (VisibleLength(raw) >= kMaxLine) {
            AddFinding(pelmar::ResourceText(2735, {wxString::Format(wxS("%d"), index), raw}),
                                    MB_ICONINFORMATION);
            return fail();
        }
        const wxString original = Unindented(raw);
        const wxString line = original.Lower();
        const wxUniChar first = line.empty() ? wxUniChar(0) : line[0];
        if (first != 0 && wxString(wxS("virlcxdqjmefgh")).Find(first) != wxNOT_FOUND)
            ++elements;
        if (first == 'a')
            ++aLines;
        // The file's name keeps its case (Linux names are case-sensitive);
        // only the keyword and the extension are taken without case.
        if (StartsWith(line, ".incl") && !CheckModelFile(ModelFilePath(folder, original)))
            return fail();
        if (first == 'v' || first == 'i') {
            std::size_t blank = 1;
            while (blank < line.length() && blank <= kMaxLine && line[blank] != ' ')
                ++blank;
            if (blank >= line.length() || blank > kMaxLine) {
                AddFinding(pelmar::ResourceText(2732), MB_ICONINFORMATION);
                return fail();
            }
            const wxString name = line.Left(blank);
            m_spice.sources.push_back(name);
            if (first == 'v')
                m_spice.voltageSources.push_back(name);
        }
        ++index;
        // Study-assignment advice: each given once per record.
        if (index > 188 && !m_advice->linesGiven) {
            m_advice->linesGiven = true;
            AddFinding(pelmar::ResourceText(2733), MB_ICONINFORMATION);
        }
        if (static_cast<double>(elements) + static_cast<double>(aLines) / 3.0 > 38 && !m_advice->elementsGiven) {
            m_advice->elementsGiven = true;
            AddFinding(pelmar::ResourceText(2734), MB_ICONINFORMATION);
        }
    }
    return 0;
}
