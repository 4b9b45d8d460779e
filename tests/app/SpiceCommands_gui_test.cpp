// The SPICE commands in the editor: a run hands its deck to the simulator
// (a stub script that records its arguments and working folder) without
// waiting, the missing and unusable simulator, the deck's place, the
// create-file command, the analysis dialogs' and the options sheet's checks.
#include "DialogAnswer.h"
#include "EditorWindows.h"
#include "StandInSimulator.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <map>
#include <set>
#include <sstream>
#include <climits>
#include <sys/stat.h>

#include "app/SpiceCommands.h"
#include "app/analysis/AnalysisDialog.h"
#include "app/analysis/DlgAC.h"
#include "app/analysis/DlgDC.h"
#include "app/analysis/DlgFourDFTPropertySheet.h"
#include "app/analysis/DlgFourFFTPropertySheet.h"
#include "app/analysis/DlgFourHilPropertySheet.h"
#include "app/analysis/DlgFourKNI.h"
#include "app/analysis/DlgTran.h"
#include "app/analysis/OptionsRunPropertySheet.h"
#include "app/widgets/FindingsWindow.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/EditorRun.h"
#include "app/windows/TavrinView.h"
#include "app/windows/TextEditDoc.h"
#include "netlist/SimulatorPlace.h"
#include "netlist/SpiceTestSupport.h"
#include "objects/FakeEditor.h"
#include "platform/AppServices.h"
#include "res/CommandIds.h"

using namespace netlist_test;

namespace {

// GTK's multi-line edits may keep or drop the carriage returns of "\r\n".
std::string Flat(const wxString& text)
{
    // A copy is edited because the argument is const; dropping every "\r" turns "in out \r\ni(v1)
    // " into "in out \ni(v1) ", so a control that kept the carriage return and one that dropped it
    // compare equal.
    wxString flat = text;
    flat.Replace(wxS("\r"), wxString());
    return Str(flat);
}

// The element lines of a deck outside its sub-circuit definitions, by their
// first word (the designator): the words after it.
std::map<std::string, std::vector<std::string>> DeckElementWords(const std::string& deck)
{
    // Keyed by designator, so a designator that appears twice gets the words of both lines
    // appended to one vector rather than a second entry.
    std::map<std::string, std::vector<std::string>> elements;
    // Each line is split into words on whitespace, so "R1 in out 1k" gives elements["R1"] = {"in",
    // "out", "1k"}.
    std::istringstream lines(deck);
    // Set between ".subckt" and ".ends", so element lines inside a sub-circuit definition are left
    // out of the map.
    bool inDefinition = false;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        // Extraction fails on an empty or blank line, so first[0] is only read when a word exists;
        // lines whose first word starts with '*' are deck comments and are skipped.
        if (!(words >> first) || first[0] == '*')
            continue;
        // The compare is exact and case-sensitive: only the lowercase ".subckt" and ".ends" open
        // and close a definition.
        if (first == ".subckt") {
            inDefinition = true;
        } else if (first == ".ends") {
            inDefinition = false;
        } else if (!inDefinition && first[0] != '.') {
            // operator[] creates the entry on first sight, so a designator with no further words
            // still appears, with an empty vector.
            std::vector<std::string>& rest = elements[first];
            for (std::string word; words >> word;)
                rest.push_back(word);
        }
    }
    return elements;
}

// The captured texts in the order they were shown, as std::string so that whole lists can be
// compared with EXPECT_EQ.
std::vector<std::string> Texts(const pelmar::MessageCapture& messages)
{
    std::vector<std::string> texts;
    for (const auto& m : messages.Messages())
        texts.push_back(Str(m.text));
    return texts;
}

// Every dialog of a command is answered as its OK button would be.
class AcceptDialogs : public wxModalDialogHook {
public:
    // Registered for the object's lifetime: every modal dialog shown while an AcceptDialogs exists
    // goes through Enter below.
    AcceptDialogs() { Register(); }
    ~AcceptDialogs() override { Unregister(); }

protected:
    // A value other than wxID_NONE from a wxModalDialogHook's Enter makes ShowModal return it at
    // once, so no dialog is ever put on screen while the hook is active.
    int Enter(wxDialog* dialog) override
    {
        // The types are tried in this order; a dialog whose type is none of them gets wxID_CANCEL.
        return Accepted<CAnalysisDialog, CDlgDC, CDlgFourKNI, CAnalysisSheet, COptionsRunPropertySheet>(dialog);
    }
    // OK when the dialog is one of Dialogs and its values hold; else Cancel.
    template <class... Dialogs>
    static int Accepted(wxDialog* dialog)
    {
        // The answer for a dialog that matches no listed type.
        int answer = wxID_CANCEL;
        // Returns whether the cast matched, which is what stops the fold; a matched dialog is OK
        // only when its own Accept checks pass.
        const auto accept = [&](auto* typed) {
            if (typed)
                answer = typed->Accept() ? wxID_OK : wxID_CANCEL;
            return typed != nullptr;
        };
        (accept(dynamic_cast<Dialogs*>(dialog)) || ...);
        return answer;
    }
    // Enter shows nothing, so there is nothing to undo when the dialog ends.
    void Exit(wxDialog*) override {}
};

class SpiceCommands : public EditorWindowsTest {
protected:
    // Runs whether or not the test passed, so files left by one test cannot change what the next
    // one finds.
    void TearDown() override
    {
        // wxLogNull silences the errors that Rmdir and wxRemoveFile log for a folder or file a
        // test never made.
        wxLogNull quiet;  // what a test did not make is not there to remove
        // Removes the simulator folder with everything in it, including a program written by
        // InstallStub.
        wxFileName::Rmdir(CSimulatorPlace::BesideProgram().folder, wxPATH_RMDIR_RECURSIVE);
        // A design that was never saved writes its deck beside the program, as the run test
        // expects, so these names are removed from there.
        for (const char* name : {"output.cir", "output.tst", "output.cir.ngspice.log", "output.cir.run", "output.cir.ended"})
            wxRemoveFile(GetExeFolder() + name);
        EditorWindowsTest::TearDown();
    }

    // A new design holding the voltage divider on its sheet.
    CTavrinView* DividerDesign()
    {
        // NewDesign can fail; the tests ASSERT on the null this passes on.
        CTavrinView* view = NewDesign();
        if (!view)
            return nullptr;
        CTavrinDoc& sheet = *view->GetCurrentSheet();
        // The definition Define returns is what PlaceDivider places; the decks expected below show
        // the divider as R1, R2 and V1 between "in", "out" and 0.
        const short res = Define(sheet, Definition{});
        PlaceDivider(sheet, res);
        return view;
    }
    // A simulator that is no program, or does nothing.
    void InstallStub(const char* script, bool executable = true)
    {
        // wxPATH_MKDIR_FULL also makes any missing parent folders.
        wxFileName::Mkdir(CSimulatorPlace::BesideProgram().folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteBytes(CSimulatorPlace::BesideProgram().program, script);
        // 0755 makes the script runnable; 0644 leaves a file that exists but cannot be run, which
        // is the unusable-simulator case.
        chmod(CSimulatorPlace::BesideProgram().program.fn_str(), executable ? 0755 : 0644);
    }
    static void Command(CTavrinView* view, int id)
    {
        // A menu event sent straight to the view reaches its command handler as a menu pick would,
        // with no menu or frame involved.
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }
    // Gathers each message box text the commands show; tests Clear it before each step they check
    // so earlier messages do not count.
    pelmar::MessageCapture messages;
};

TEST_F(SpiceCommands, ARunStartsTheSimulatorWithTheDeckAndDoesNotWait)
{
    CTavrinView* view = DividerDesign();
    ASSERT_NE(view, nullptr);
    // The stand-in stays until let go, which the test does only once the
    // command has returned: a command that waited for it would return only
    // when it gave up, and find it ended.
    StandInSimulator simulator(StandInSimulator::Ends::WhenLetGo);
    // Answers the analysis dialog with OK without showing it, so the command goes on to build the
    // deck and start the simulator.
    AcceptDialogs accept;
    Command(view, ID_ANALYSIS_OP);
    // Still one running after the command returned means the command did not wait for the
    // simulator to end.
    EXPECT_EQ(StandInSimulator::Running(), 1) << "the command waited for the simulator";
    // gtest evaluates the streamed text only on failure, when the vector is not empty, so reading
    // element 0 there is fine.
    EXPECT_TRUE(Texts(messages).empty()) << Texts(messages)[0];

    const wxString deck = GetExeFolder() + wxS("output.cir");  // the design was never saved
    const StandInSimulator::Run run = simulator.RunOn(deck);
    // Exactly one argument, the deck's full path.
    EXPECT_EQ(run.arguments, std::vector<wxString>{deck});
    // The simulator runs in its own folder, not in the deck's.
    EXPECT_EQ(run.folder, CSimulatorPlace::BesideProgram().folder);
    // Only now is the simulator allowed to end, after the command has already returned.
    simulator.LetGo();
    EXPECT_TRUE(WaitFor([] { return StandInSimulator::Running() == 0; })) << "the simulator did not end";
    EXPECT_TRUE(StandInSimulator::EndedWhenLetGo(deck));
    // The operating point command, the run marker and a print line naming the design's labels end
    // the deck.
    EXPECT_NE(ReadText(deck).find(".op\n*#run\n*#print in out \n.end\n"), std::string::npos);
    ExpectSimulatorTakes(deck);
    // The same label text as the print line is kept in the sheet's options.
    EXPECT_EQ(Str(view->GetCurrentSheet()->GetOptions().mEDITop1), "in out ");
}

TEST_F(SpiceCommands, AMissingOrUnusableSimulatorIsReported)
{
    CTavrinView* view = DividerDesign();
    ASSERT_NE(view, nullptr);
    AcceptDialogs accept;
    // No simulator has been installed yet, so this run finds none.
    Command(view, ID_ANALYSIS_TRAN);
    // The program named as this platform has it, with the full path where it was looked for.
    const std::string program = Str(GetExeFolder() + wxS("Mirx1/Mirx1"));
    EXPECT_EQ(Texts(messages), std::vector<std::string>{program + " отсутствует."});
    // The deck is written before the simulator is looked for, so it exists even though the run
    // failed.
    EXPECT_TRUE(wxFileExists(GetExeFolder() + wxS("output.cir")));  // written and closed first

    // Cleared so that the next check sees only the second command's messages.
    messages.Clear();
    // A script with a shebang but mode 0644: present, yet it cannot be run.
    InstallStub("#!/bin/sh\n", false);
    Command(view, ID_ANALYSIS_AC);
    // A message different from the missing case, for a file that exists but cannot be started.
    EXPECT_EQ(Texts(messages), std::vector<std::string>{program + " испорчен или отсутствует."});
}

TEST_F(SpiceCommands, CreateFileWritesTheDeckAndShowsItWithItsReport)
{
    CTavrinView* view = DividerDesign();
    ASSERT_NE(view, nullptr);
    TempFolder folder;
    // Supplies the editor services the command asks for; its chooseFile answers the save dialog.
    CFakeEditor editor;
    CEditorServices::FileRequest asked;
    // Records the request for the checks below and answers with a path in the temporary folder.
    editor.chooseFile = [&](const CEditorServices::FileRequest& request) {
        asked = request;
        return folder.File(wxS("made.cir"));
    };
    Command(view, ID_SPICE_DECK);
    // An unsaved design suggests "output.cir", the same name a run writes beside the program.
    EXPECT_EQ(Str(asked.name), "output.cir");
    EXPECT_TRUE(asked.save);
    // A created file holds the header, the circuit lines and empty option and command sections
    // closed by ".end", with no analysis lines.
    EXPECT_EQ(ReadText(folder.File(wxS("made.cir"))),
              "** \\..\\made.cir\n* Circuit\nR1 in out 1k\nR2 out 0 1k\nV1 in 0 5\n** Option\n** Commands\n.end\n");
    std::vector<wxString> shown;
    // Only text-edit documents are kept, so the design's own document does not count.
    for (wxDocument* document : s_manager->GetDocumentsVector())
        if (dynamic_cast<CTextEditDoc*>(document))
            shown.push_back(wxFileName(document->GetTitle()).GetFullName());
    // Two text documents, in the manager's order: the report "made.tst" first, then the deck.
    EXPECT_EQ(shown, (std::vector<wxString>{wxS("made.tst"), wxS("made.cir")}));
}

TEST_F(SpiceCommands, CreateFileShowsTheQuietCheckFindingsOnlyWhenThereAreSome)
{
    const struct {
        // With no lone supply there is no finding and the window stays hidden; with one it is
        // shown.
        bool lonePower;  // a supply alone on its net: a finding
        bool shown;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lonePower);
        CTavrinView* view = DividerDesign();
        ASSERT_NE(view, nullptr);
        CTavrinDoc& sheet = *view->GetCurrentSheet();
        // A supply placed with no wire to it, at a point away from the divider.
        if (c.lonePower)
            Power(sheet, CDoublePoint(900, 900), "VCC");
        TempFolder folder;
        CFakeEditor editor;
        editor.chooseFile = [&](const CEditorServices::FileRequest&) { return folder.File(wxS("made.cir")); };
        Command(view, ID_SPICE_DECK);

        // The window can be null when no finding ever created it; the check below counts null as
        // not shown.
        CFindingsWindow* window = Run().GetFindings().GetWindow();
        EXPECT_EQ(window != nullptr && window->IsShown(), c.shown);
        int markers = 0;
        // Each finding leaves a KIND_ERROR marker on the sheet, so the count of markers must equal
        // the list's row count.
        for (CDrawingObject* object : sheet.GetObjects())
            markers += object->GetKind() == KIND_ERROR;
        if (c.shown) {
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->GetList()->GetCount(), static_cast<unsigned>(markers));
            // Keeps the equality above from passing as 0 == 0.
            EXPECT_GE(markers, 1);
        } else {
            EXPECT_EQ(markers, 0);
        }
        // The deck is written whatever the check found.
        EXPECT_NE(ReadText(folder.File(wxS("made.cir"))).find("R1 in out 1k\nR2 out 0 1k\nV1 in 0 5\n"),
                  std::string::npos);
        // Closed so that the next case starts with no findings window open.
        if (window)
            window->CloseList();
    }
}

TEST_F(SpiceCommands, CreateFileEndsAsARunDoesAndChecksNoDeck)
{
    TempFolder folder;
    // The folders "no/such" do not exist, so the deck cannot be written there.
    const wxString unwritable = folder.File(wxS("no/such/made.cir"));
    // Which file, and why.
    const std::string cannotWrite = "Не открывается для записи файл " + Str(unwritable) + "\nФайл " + Str(unwritable) +
                                    " не записан: папки " + Str(folder.File(wxS("no/such"))) + " нет.";
    // A writable path shows the report and the deck and reports the missing sub-design twice; an
    // unwritable one shows nothing and reports it once.
    const struct {
        wxString path;
        std::vector<wxString> shown;
        // The rules check before the file choice reports the missing file
        // once; a deck that was written reports it again from its own build.
        std::size_t reports;
    } cases[] = {
        {folder.File(wxS("made.cir")), {wxS("made.tst"), wxS("made.cir")}, 2},
        {unwritable, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Str(c.path));
        CTavrinView* view = DividerDesign();
        ASSERT_NE(view, nullptr);
        CTavrinDoc& sheet = *view->GetCurrentSheet();
        // A source line the deck check would refuse, and a sub-design whose
        // file is gone, which the connectivity's build reports.
        CDrawMethod* v2 = Place(sheet, Define(sheet, Definition{}), 900, 300, "V2");
        SetField(v2, "$$SPICE", "V2");
        const wxString missing = folder.File(wxS("missing.dsn"));
        // The sub-design is written so it can be placed, then removed, so its file is missing when
        // the command runs.
        ASSERT_TRUE(WriteSubDesign(missing, {"P"}, [](CTavrinDoc&) {}));
        PlaceSubDesign(sheet, missing, 100, 600, "H1");
        ASSERT_TRUE(wxRemoveFile(missing));
        CFakeEditor editor;
        editor.chooseFile = [&](const CEditorServices::FileRequest&) { return c.path; };
        // Documents opened by earlier cases are recorded here and left out of the count below.
        std::set<wxDocument*> before;
        for (wxDocument* document : s_manager->GetDocumentsVector())
            before.insert(document);
        // Cleared before the command, so messages from building the design are not counted.
        messages.Clear();
        Command(view, ID_SPICE_DECK);

        std::vector<wxString> shown;
        for (wxDocument* document : s_manager->GetDocumentsVector())
            if (dynamic_cast<CTextEditDoc*>(document) && !before.count(document))
                shown.push_back(wxFileName(document->GetTitle()).GetFullName());
        EXPECT_EQ(shown, c.shown);
        // Besides the reports, only a deck that cannot be written is told: no
        // check of the deck says anything.
        std::size_t reports = 0;
        std::vector<std::string> others;
        // A message naming the missing file's path is a report of it; every other message is kept
        // for the exact check below.
        for (const std::string& text : Texts(messages)) {
            if (text.find(Str(missing)) != std::string::npos)
                ++reports;
            else
                others.push_back(text);
        }
        EXPECT_EQ(reports, c.reports);
        // With an unwritable path, the write failure is the only other message; with a writable
        // one, there is none.
        EXPECT_EQ(others, c.shown.empty() ? std::vector<std::string>{cannotWrite} : std::vector<std::string>{});
        if (!c.shown.empty()) {
            const std::string deck = ReadText(c.path);
            // The bare V2 line is in the written deck, so the deck check refused nothing.
            EXPECT_NE(deck.find("V1 in 0 5\nV2\n** Option\n** Commands\n.end\n"), std::string::npos) << deck;
        }
        // Closed so the next case starts with no findings window.
        if (CFindingsWindow* window = Run().GetFindings().GetWindow())
            window->CloseList();
    }
}

// The op amp example with its row of eight resistors that no wire reaches,
// kept in tests/data/designs: the deck of Создать файл описания схемы and the
// deck of an analysis give each pin of such a part the node of its own net,
// as every free pin has: not the ground, and no node another pin has.
// ngspice takes the deck; it notes the parts that float (a singular matrix,
// which it steps around) and finds the operating point.
TEST_F(SpiceCommands, APartWithNoWireKeepsTheNodeOfEachPinInTheDeck)
{
    TempFolder folder;
    const wxString design = wxS("opamp_orientations.dsn");
    // Both files are copied into the same temporary folder, so the design opens from there with
    // filter.dsn beside it.
    for (const wxString& name : {wxString(wxS("filter.dsn")), design})
        WriteBytes(folder.File(name), ReadBytes(W(PELMAR_TEST_DATA) + wxS("/designs/") + name));
    // wxDOC_SILENT opens the file without asking the user anything.
    wxDocument* document = s_manager->CreateDocument(folder.File(design), wxDOC_SILENT);
    ASSERT_NE(document, nullptr);
    SettleEvents();
    auto* view = dynamic_cast<CTavrinView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);

    // Each road writes the deck to its own path: the chosen file, or the design's name with ".cir"
    // in its folder.
    const struct {
        const char* road;
        int command;
        wxString deck;
    } roads[] = {
        {"the deck file", ID_SPICE_DECK, folder.File(wxS("made.cir"))},
        {"the operating point", ID_ANALYSIS_OP, folder.File(wxS("opamp_orientations.cir"))},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        CFakeEditor editor;
        // The same answer serves both roads; a road that never asks for a file does not call it.
        editor.chooseFile = [&](const CEditorServices::FileRequest&) { return road.deck; };
        // The analysis dialog of the operating-point road is answered with OK.
        AcceptDialogs accept;
        Command(view, road.command);
        if (CFindingsWindow* window = Run().GetFindings().GetWindow())
            window->CloseList();

        const std::string deck = ReadText(road.deck);
        const auto elements = DeckElementWords(deck);
        std::set<std::string> rowNodes, row;
        // R4 to R11 are the eight resistors of the row.
        for (int number = 4; number <= 11; ++number) {
            const std::string designator = "R" + std::to_string(number);
            row.insert(designator);
            const auto found = elements.find(designator);
            ASSERT_NE(found, elements.end()) << designator << " in\n" << deck;
            const std::vector<std::string>& words = found->second;
            // An unwired resistor's line is exactly two nodes and a value, so anything extra or
            // missing fails here.
            ASSERT_EQ(words.size(), 3u) << designator;
            EXPECT_EQ(words[2], "10k") << designator;
            for (std::size_t pin = 0; pin < 2; ++pin) {
                // "0" is the ground node in a SPICE deck.
                EXPECT_NE(words[pin], "0") << designator << " pin " << pin + 1 << " is on the ground";
                // insert returns false in second when the node was already taken, so all sixteen
                // pins of the row must have sixteen different nodes.
                EXPECT_TRUE(rowNodes.insert(words[pin]).second)
                    << designator << " pin " << pin + 1 << " shares the node " << words[pin];
            }
        }
        // No element outside the row may name any of the row's nodes, so none of these pins is
        // joined to another part.
        for (const auto& [designator, words] : elements) {
            if (row.count(designator))
                continue;
            for (const std::string& word : words)
                EXPECT_EQ(rowNodes.count(word), 0u) << designator << " is on a node of the row: " << word;
        }
        ExpectSimulatorTakes(road.deck, {"singular matrix", "gmin", "source stepping"});
    }
}

TEST_F(SpiceCommands, TransientDialogChecksItsTimes)
{
    const struct {
        const char *stop, *step, *start, *tmax;
        const char* message;
    } cases[] = {
        {"1e-20", "1e-22", "0", "", "Задайте 1e-22 < TMAX < 1e20"},  // automatic TMAX 4e-23
        {"1e21", "1e-8", "0", "", "Задайте 1e-20 < TSTOP < 1e20"},
        {"1e-6", "1e-23", "0", "", "Задайте 1e-22 < TSTEP < 1e20"},
        {"1e-6", "2e-6", "0", "", "Задайте TSTEP < TSTOP "},
        {"1e-6", "1e-6", "0", "", ""},  // the step may equal the stop time
        {"1e-6", "1e-8", "1e-6", "", "Задайте TSTART < TSTOP"},
        {"1e-6", "1e-8", "-1", "", "Задайте 0 <= TSTART < 1e20"},
        {"1e-6", "1e-8", "0", "2e-6", "Задайте TMAX < TSTOP"},
        {"1e-6", "1e-8", "0", "1e-9", ""},
        {"x", "1e-8", "0", "", "Поле «Время анализа (TSTOP), с»: введите число."},
        {"+1e-6", "1e-8", "0", "", ""},
        // One sign only, as strtod reads it.
        {"+-1e-6", "1e-8", "0", "", "Поле «Время анализа (TSTOP), с»: введите число."},
    };
    // A new dialog for each case, so nothing typed in one case carries into the next.
    for (const auto& c : cases) {
        CDlgTran dialog(s_frame);
        CAnalysisParameters values;
        values.SetParameterDefaults();
        dialog.SetValues(values, CAnalysisLists{});
        // SetValue sends a text event, so the dialog recomputes the step and the automatic TMAX
        // from the stop time; the later fields use ChangeValue, which sends none, so they keep
        // exactly the case's text.
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1558))->SetValue(W(c.stop));
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1560))->ChangeValue(W(c.step));
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1561))->ChangeValue(W(c.start));
        // Only cases with a TMAX pick the given-value button; the others keep the automatic value.
        if (*c.tmax) {
            auto* given = dynamic_cast<wxRadioButton*>(dialog.FindWindow(1033));
            given->SetValue(true);
            // SetValue on a radio button sends no event, so the click is sent by hand for the
            // dialog to enable field 1559.
            wxCommandEvent click(wxEVT_RADIOBUTTON, 1033);
            click.SetEventObject(given);
            given->ProcessWindowEvent(click);
            EXPECT_TRUE(dialog.FindWindow(1559)->IsEnabled());
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1559))->ChangeValue(W(c.tmax));
        }
        messages.Clear();
        // Accept must pass exactly when the case expects no message.
        EXPECT_EQ(dialog.Accept(), *c.message == 0) << c.stop << " " << c.step;
        // Exactly the one message expected, and nothing more.
        EXPECT_EQ(Texts(messages), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.stop << " " << c.step;
    }
}

TEST_F(SpiceCommands, TransientDialogFollowsTheStopTimeAndRewritesOutputs)
{
    CDlgTran dialog(s_frame);
    CAnalysisParameters values;
    values.SetParameterDefaults();
    // An output text whose lines are split by "\r\n", as a stored design may hold it.
    values.mEDIT5tr = W("a b c\r\nd");
    dialog.SetValues(values, CAnalysisLists{W("in out "), W("\r\ni(v1) "), {}});
    // The maximum step is automatic on opening, so its field is off and shows a computed value.
    EXPECT_FALSE(dialog.FindWindow(1559)->IsEnabled());
    EXPECT_EQ(Str(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1559))->GetValue()), "2e-08");
    // SetValue sends the event the rule listens to, so the step and maximum step follow the new
    // stop time.
    dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1558))->SetValue(wxS("1e-3"));
    // 1e-3 / 100 = 1e-5.
    EXPECT_EQ(Str(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1560))->GetValue()), "1e-05");
    // 1e-3 / 250 = 4e-6, the same ratio as the automatic 4e-23 in the check test.
    EXPECT_EQ(Str(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1559))->GetValue()), "4e-06");

    // Sends the button's click and returns field 1564 afterwards, without carriage returns.
    auto press = [&](int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        dialog.ProcessWindowEvent(click);
        return Flat(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1564))->GetValue());
    };
    // Each word after the first on a line gets +10, +20 and so on by its place in that line, and
    // each line ends in a space and a newline: "a b c\r\nd" becomes "a b+10 c+20 \nd \n".
    EXPECT_EQ(press(CAnalysisDialog::kSpreadCurves), "a b+10 c+20 \nd \n");
    // The button replaces the whole text with the first text of the lists, "in out ".
    EXPECT_EQ(press(CAnalysisDialog::kUpdateLabels), "in out ");
    // The second text, "\r\ni(v1) ", is appended after the labels, so its line break is kept.
    EXPECT_EQ(press(CAnalysisDialog::kAddCurrents), "in out \ni(v1) ");
    ASSERT_TRUE(dialog.Accept());
    // GetValues writes the accepted fields back into the same parameters.
    dialog.GetValues(values);
    EXPECT_EQ(values.mTSTOP, 1e-3);
    EXPECT_EQ(values.mTSTEP, 1e-5);
    EXPECT_EQ(Flat(values.mEDIT5tr), "in out \ni(v1) ");
}

TEST_F(SpiceCommands, ACDialogChecksItsSweep)
{
    const struct {
        const char *start, *stop, *points;
        int startUnit, stopUnit;
        const char* message;
    } cases[] = {
        {"1", "500", "100", 3, 2, "Задайте конечную частоту больше начальной частоты"},
        {"100", "100", "100", 0, 0, ""},
        {"0", "100", "100", 0, 0, "Задайте начальную частоту больше нуля"},
        {"1e20", "100", "100", 1, 0, "Задайте начальную частоту меньше 1e20"},
        {"1", "-1", "100", 0, 0, "Задайте конечную частоту больше нуля"},
        {"1", "1e18", "100", 0, 1, "Задайте конечную частоту меньше 1e20"},
        {"1", "10", "0", 0, 0, "Задайте число точек больше нуля"},
        {"1", "10", "100000001", 0, 0, "Задайте число точек меньше 1e8"},
    };
    for (const auto& c : cases) {
        CDlgAC dialog(s_frame);
        CAnalysisParameters values;
        values.SetParameterDefaults();
        dialog.SetValues(values, CAnalysisLists{});
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1558))->SetValue(W(c.start));
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1559))->SetValue(W(c.stop));
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1560))->SetValue(W(c.points));
        // SetSelection sends no event, so the units take effect only when Accept reads them.
        dynamic_cast<wxChoice*>(dialog.FindWindow(1566))->SetSelection(c.startUnit);
        dynamic_cast<wxChoice*>(dialog.FindWindow(1567))->SetSelection(c.stopUnit);
        messages.Clear();
        // Accepted exactly when no message is expected.
        EXPECT_EQ(dialog.Accept(), *c.message == 0) << c.start;
        EXPECT_EQ(Texts(messages), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.start;
    }
}

// A design file may hold any integer where the AC sweep keeps the index of a
// list entry. The dialog shows such an index as its list's default entry, OK
// takes what it shows, and the sweep runs with it.
TEST_F(SpiceCommands, TheACDialogShowsAStoredIndexOutsideItsListAsTheDefault)
{
    // The dialog's choice control with the given id.
    const auto list = [](wxWindow& dialog, int id) { return dynamic_cast<wxChoice*>(dialog.FindWindow(id)); };
    {
        CDlgAC dialog(s_frame);
        CAnalysisParameters values;
        values.SetParameterDefaults();
        // Below, far above and just past each list, down to INT_MIN; none of these indices names
        // an entry.
        values.mCombo1 = -1;
        values.mCombo2 = 1431655766;
        values.mCombo3 = 4;
        values.mCombo4 = INT_MIN;
        dialog.SetValues(values, CAnalysisLists{});
        // An index outside the list falls back to the list's default entry; each list's default is
        // checked in turn.
        EXPECT_EQ(list(dialog, 1565)->GetSelection(), 0);  // Lin
        EXPECT_EQ(list(dialog, 1566)->GetSelection(), 0);  // Hz
        // This list's default entry is 2, not 0.
        EXPECT_EQ(list(dialog, 1567)->GetSelection(), 2);  // MHz
        EXPECT_EQ(list(dialog, 1568)->GetSelection(), 0);  // Dec
        messages.Clear();
        // What the dialog shows is valid, so Accept passes with no message.
        ASSERT_TRUE(dialog.Accept());
        EXPECT_TRUE(Texts(messages).empty());
        dialog.GetValues(values);
        // GetValues stores the shown defaults, so the bad indices are replaced in the parameters.
        EXPECT_EQ(std::vector<int>({values.mCombo1, values.mCombo2, values.mCombo3, values.mCombo4}),
                  std::vector<int>({0, 0, 2, 0}));
    }

    // The same from a design file, through the menu command.
    TempFolder folder;
    // A copy of the example design is edited in memory; the example itself is not changed.
    std::string text = ReadText(W(PELMAR_SOURCE_DIR) + wxS("/examples/filter.dsn"));
    for (const auto& [element, value] : {std::pair{"mCombo2", "1431655766"}, {"mCombo3", "-5"}, {"mCombo4", "9"}}) {
        const std::string open = std::string("<") + element + ">", close = std::string("</") + element + ">";
        // Every element with this tag is rewritten, not only the first.
        for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
            const std::size_t from = at + open.size();
            // The text between the end of the opening tag and the closing tag is replaced: the
            // length runs from there to where the close is found.
            text.replace(from, text.find(close, from) - from, value);
        }
    }
    const wxString path = folder.File(wxS("filter.dsn"));
    WriteBytes(path, text);
    wxDocument* document = s_manager->CreateDocument(path, wxDOC_SILENT);
    ASSERT_NE(document, nullptr);
    SettleEvents();
    auto* view = dynamic_cast<CTavrinView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    // Answers the AC dialog with this lambda, which checks the shown defaults and then accepts as
    // OK would.
    DialogAnswer<CDlgAC> answer([&](CDlgAC& dialog) {
        EXPECT_EQ(list(dialog, 1566)->GetSelection(), 0);
        EXPECT_EQ(list(dialog, 1567)->GetSelection(), 2);
        EXPECT_EQ(list(dialog, 1568)->GetSelection(), 0);
        return dialog.Accept() ? wxID_OK : wxID_CANCEL;
    });
    // The command writes its deck as "filter.cir" beside the saved design.
    Command(view, ID_ANALYSIS_AC);
    const std::string deck = ReadText(folder.File(wxS("filter.cir")));
    // The sweep line uses the defaults shown in the dialog, not the stored bad indices.
    EXPECT_NE(deck.find(".ac dec 100 1.000000e+02 1.000000e+08 \n"), std::string::npos) << deck;
    const CAnalysisParameters& kept = view->GetCurrentSheet()->GetOptions();
    // The corrected indices are kept in the sheet's options.
    EXPECT_EQ(std::vector<int>({kept.mCombo2, kept.mCombo3, kept.mCombo4}), std::vector<int>({0, 2, 0}));
}

TEST_F(SpiceCommands, OptionsSheetChecksEachPageAndKeepsItsValuesInTheSheet)
{
    const struct {
        int page, id;
        const char* value;
        bool accepted;
    } cases[] = {
        {0, 1562, "5000", false}, {0, 1562, "4999", true},  {0, 1591, "1", false},     {0, 1591, "0.999", true},
        {1, 1597, "0.1", false},  {1, 1598, "10000", false}, {1, 1598, "9999", true},  {0, 1592, "3", false},
        {2, 1606, "-274", false}, {2, 1606, "273", true},    {3, 1599, "0.02", false}, {3, 1599, "0.01", true},
        {0, 1589, "x", false},     {2, 1606, "-5", true},     {2, 1606, "+-5", false},  {2, 1606, "+5", true},
    };
    for (const auto& c : cases) {
        CAnalysisParameters values;
        values.SetParameterDefaults();
        // A new sheet for each case, so a value typed earlier cannot carry over.
        COptionsRunPropertySheet sheet(s_frame);
        sheet.SetValues(values);
        // Page 0 is shown first, so a refusal of a field on another page must switch the book to
        // it.
        sheet.GetBookCtrl()->SetSelection(0);
        // ChangeValue sends no event, so only Accept reacts to the new text.
        sheet.Field(c.page, c.id)->ChangeValue(W(c.value));
        messages.Clear();
        EXPECT_EQ(sheet.Accept(), c.accepted) << c.id << " " << c.value;
        // A refused value shows exactly one message; an accepted one shows none.
        EXPECT_EQ(messages.Messages().size(), c.accepted ? 0u : 1u) << c.id << " " << c.value;
        if (!c.accepted) {
            // The book ends on the page of the refused field.
            EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), c.page) << c.id;
        }
    }

    CTavrinView* view = NewDesign();
    ASSERT_NE(view, nullptr);
    CTavrinDoc* sheet = view->GetCurrentSheet();
    // Set directly in the sheet's options, to tell afterwards whether the sheet was rewritten.
    sheet->GetOptions().t_ITL4 = 300;
    // Recorded so the cancel case can show that the modified flag did not change.
    const bool modified = sheet->IsModified();
    {
        // Cancel after "По умолчанию": nothing changes.
        DialogAnswer<COptionsRunPropertySheet> answer([](COptionsRunPropertySheet& options) {
            // Sending the defaults button's click puts the default values into the fields.
            wxCommandEvent click(wxEVT_BUTTON, COptionsRunPropertySheet::kDefaultsButton);
            // The button is found through the parent of a page-0 field.
            options.Field(0, 1562)->GetParent()->FindWindow(COptionsRunPropertySheet::kDefaultsButton)
                ->ProcessWindowEvent(click);
            // 1562 shows "250" after the defaults.
            EXPECT_EQ(Str(options.Field(0, 1562)->GetValue()), "250");
            return wxID_CANCEL;
        });
        Command(view, ID_ANALYSIS_OPTIONS);
    }
    // Cancelled, the defaults never reach the sheet: its own 300 stays.
    EXPECT_EQ(sheet->GetOptions().t_ITL4, 300);
    EXPECT_EQ(sheet->IsModified(), modified);
    {
        DialogAnswer<COptionsRunPropertySheet> answer([](COptionsRunPropertySheet& options) {
            // Field 1592 on page 0 and field 1606 on page 2 are changed in one answer.
            options.Field(0, 1592)->ChangeValue(wxS("2"));
            options.Field(2, 1606)->ChangeValue(wxS("50"));
            return options.Accept() ? wxID_OK : wxID_CANCEL;
        });
        Command(view, ID_ANALYSIS_OPTIONS);
    }
    // The typed values reach the sheet's options on OK.
    EXPECT_EQ(sheet->GetOptions().t_METHOD, 2);
    EXPECT_EQ(sheet->GetOptions().t_TEMP, 50);
    // A field left alone keeps the sheet's value; the sheet's 300 is not reset to a default.
    EXPECT_EQ(sheet->GetOptions().t_ITL4, 300);
    // Saved with the design: the change is one to keep, and closing asks.
    EXPECT_TRUE(sheet->IsModified());
}

TEST_F(SpiceCommands, DCDialogFillsItsSourcesAndChecksItsValues)
{
    // The dialog's text field with the given id.
    const auto textOf = [](wxDialog& dialog, int id) { return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id)); };
    CAnalysisParameters values;
    values.SetParameterDefaults();
    values.mCHECK1 = 1;
    values.miCombo1 = 1;
    // 5 is past the three sources, so the second list falls back to entry 0.
    values.miCombo2 = 5;  // outside the list: the first source
    // Three sources, so both lists get three entries and the second source can be used.
    const CAnalysisLists lists{W("in out "), W("\r\ni(vin) "), {W("vin"), W("vg"), W("i3")}};
    {
        CDlgDC dialog(s_frame);
        dialog.SetValues(values, lists);
        auto* first = dynamic_cast<wxChoice*>(dialog.FindWindow(1568));
        auto* second = dynamic_cast<wxChoice*>(dialog.FindWindow(1569));
        ASSERT_EQ(first->GetCount(), 3u);
        EXPECT_EQ(Str(second->GetString(2)), "i3");
        // The first list shows miCombo1's index 1.
        EXPECT_EQ(first->GetSelection(), 1);
        EXPECT_EQ(second->GetSelection(), 0);
        // mCHECK1 = 1 turns the second source on, so its list is enabled.
        EXPECT_TRUE(second->IsEnabled());
        EXPECT_EQ(Str(textOf(dialog, 1562)->GetValue()), "8");
        EXPECT_EQ(Str(textOf(dialog, 1574)->GetValue()), "none");

        // The checks on OK, in their order.
        const struct {
            int firstIndex, secondIndex;
            const char *firstDelta, *secondDelta;
            const char* message;
        } cases[] = {
            {1, 1, "0", "0", "Задайте для анализа различающиеся первый и второй источники"},
            {1, 0, "0", "0", "Задайте для второго источника ненулевое приращение"},
            {1, 0, "0", "3", "Задайте для первого источника ненулевое приращение"},
            {1, 0, "x", "3", "Первый источник, поле «Приращение»: введите число."},
            {1, 0, "-0.5", "3", ""},
        };
        // A falling first sweep, so that a negative increment reaches its end.
        textOf(dialog, 1571)->ChangeValue(wxS("-5"));
        // The same dialog is reused, each case changing only the two selections and the two
        // increments.
        for (const auto& c : cases) {
            first->SetSelection(c.firstIndex);
            second->SetSelection(c.secondIndex);
            // Field 1572 takes the first increment, 1563 the second.
            textOf(dialog, 1572)->ChangeValue(W(c.firstDelta));
            textOf(dialog, 1563)->ChangeValue(W(c.secondDelta));
            messages.Clear();
            // The checks run in order: two equal sources are refused before any increment is
            // looked at, and the second increment is checked before the first.
            EXPECT_EQ(dialog.Accept(), *c.message == 0) << c.message;
            EXPECT_EQ(Texts(messages), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        }
        // The output buttons: the labels replace the text, the currents follow it.
        wxCommandEvent update(wxEVT_BUTTON, COutputVariables::kUpdateLabels);
        // Replaces the output text with the labels.
        dialog.FindWindow(COutputVariables::kUpdateLabels)->ProcessWindowEvent(update);
        EXPECT_EQ(Flat(textOf(dialog, 1574)->GetValue()), "in out ");
        wxCommandEvent add(wxEVT_BUTTON, COutputVariables::kAddCurrents);
        // Appends the currents after the labels.
        dialog.FindWindow(COutputVariables::kAddCurrents)->ProcessWindowEvent(add);
        EXPECT_EQ(Flat(textOf(dialog, 1574)->GetValue()), "in out \ni(vin) ");
        ASSERT_TRUE(dialog.Accept());
        dialog.GetValues(values);
        // The last case's increment is kept.
        EXPECT_EQ(values.mV1delta, -0.5);
        EXPECT_EQ(values.miCombo1, 1);
        EXPECT_EQ(values.miCombo2, 0);
        EXPECT_EQ(Flat(values.msEDIT7), "in out \ni(vin) ");

        // The second source's controls follow the check box.
        auto* use = dynamic_cast<wxCheckBox*>(dialog.FindWindow(1553));
        // SetValue on a check box sends no event, so the click is sent by hand for the dialog to
        // react to.
        use->SetValue(false);
        wxCommandEvent click(wxEVT_CHECKBOX, 1553);
        click.SetEventObject(use);
        use->ProcessWindowEvent(click);
        // Turned off, all four of the second source's controls are disabled.
        for (const int id : {1569, 1573, 1562, 1563})
            EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled()) << id;
    }
    {
        // With one source the second cannot be turned on, and says why.
        CDlgDC dialog(s_frame);
        // The values here are those GetValues just wrote, which still have the second source
        // turned on.
        dialog.SetValues(values, CAnalysisLists{W(""), W(""), {W("vin")}});
        auto* use = dynamic_cast<wxCheckBox*>(dialog.FindWindow(1553));
        // With one source the box starts off whatever was stored.
        EXPECT_FALSE(use->GetValue());
        EXPECT_FALSE(dialog.FindWindow(1569)->IsEnabled());
        messages.Clear();
        use->SetValue(true);
        wxCommandEvent click(wxEVT_CHECKBOX, 1553);
        click.SetEventObject(use);
        use->ProcessWindowEvent(click);
        // The dialog sets the box back off and shows the message why.
        EXPECT_FALSE(use->GetValue());
        EXPECT_EQ(Texts(messages), std::vector<std::string>{"В схеме только 1 источник"});
        ASSERT_TRUE(dialog.Accept());
        dialog.GetValues(values);
        // Accepting stores the second source as off.
        EXPECT_EQ(values.mCHECK1, 0);
    }
}

TEST_F(SpiceCommands, HarmonicDistortionDialogFollowsTheFrequencyAndChecksItsValues)
{
    // The dialog's text field with the given id.
    const auto field = [](wxDialog& dialog, int id) { return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id)); };
    CAnalysisParameters values;
    values.SetParameterDefaults();
    CDlgFourKNI dialog(s_frame);
    dialog.SetValues(values, CAnalysisLists{W("in out "), W("\r\ni(v1) "), {W("v1")}});
    // Opening shows the stored values; no rule has run.
    EXPECT_EQ(Str(field(dialog, 1558)->GetValue()), "0.01");
    EXPECT_EQ(Str(field(dialog, 1560)->GetValue()), "0.0001");
    EXPECT_EQ(Str(field(dialog, 1559)->GetValue()), "4e-05");
    EXPECT_FALSE(field(dialog, 1559)->IsEnabled());

    // Typing F1 = 1000 with N = 1000 in automatic mode.
    field(dialog, 1561)->SetValue(wxS("1000"));
    EXPECT_EQ(Str(field(dialog, 1558)->GetValue()), "0.005");
    EXPECT_EQ(Str(field(dialog, 1560)->GetValue()), "5e-06");
    EXPECT_EQ(Str(field(dialog, 1559)->GetValue()), "2e-07");
    // A typed stop time is kept, the step follows it; typing 0 into F1 changes nothing.
    field(dialog, 1558)->SetValue(wxS("0.02"));
    // The typed stop time stays and the step follows it: 0.02/1000 = 2e-05.
    EXPECT_EQ(Str(field(dialog, 1560)->GetValue()), "2e-05");
    // A zero frequency leaves the fields as they were.
    field(dialog, 1561)->SetValue(wxS("0"));
    EXPECT_EQ(Str(field(dialog, 1558)->GetValue()), "0.02");
    // N follows into the automatic maximum step.
    field(dialog, 1561)->SetValue(wxS("1000"));
    // N = 100 changes the automatic maximum step.
    field(dialog, 1579)->SetValue(wxS("100"));
    EXPECT_EQ(Str(field(dialog, 1559)->GetValue()), "2e-06");

    const struct {
        const char *stop, *step, *harmonics, *degree, *samples;
        const char* message;
    } cases[] = {
        {"0.005", "5e-06", "10", "1", "1000", ""},
        {"1e21", "5e-06", "10", "1", "1000", "Задайте 1e-20 < TSTOP < 1e20"},
        {"0.005", "0.006", "10", "1", "1000", "Задайте TSTEP < TSTOP "},
        {"0.005", "0.005", "500", "1", "1000", ""},
        {"0.005", "5e-06", "501", "1", "1000", "Задайте число гармоник M от 0 до N/2, где N - объем выборки."},
        {"0.005", "5e-06", "501", "1", "1001", "Задайте число гармоник M от 0 до N/2, где N - объем выборки."},
        {"0.005", "5e-06", "10", "8", "1000", "Задайте степень полинома P от 1 до 7. Рекомендуется P = 1."},
        {"0.005", "5e-06", "3", "1", "7", "Задайте объем выборки N от 8 до 100000. Рекомендуется N = 1000."},
        {"0.005", "5e-06", "1.5", "1", "1000", "Дополнительно, поле «Число гармоник»: введите целое число."},
    };
    for (const auto& c : cases) {
        // ChangeValue sends no event, so no rule rewrites the other fields between the case's
        // values.
        field(dialog, 1558)->ChangeValue(W(c.stop));
        field(dialog, 1560)->ChangeValue(W(c.step));
        field(dialog, 1577)->ChangeValue(W(c.harmonics));
        field(dialog, 1578)->ChangeValue(W(c.degree));
        field(dialog, 1579)->ChangeValue(W(c.samples));
        messages.Clear();
        EXPECT_EQ(dialog.Accept(), *c.message == 0) << c.message;
        EXPECT_EQ(Texts(messages), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
    // The output text: the currents follow the labels.
    field(dialog, 1577)->ChangeValue(wxS("10"));
    wxCommandEvent update(wxEVT_BUTTON, COutputVariables::kUpdateLabels);
    dialog.FindWindow(COutputVariables::kUpdateLabels)->ProcessWindowEvent(update);
    wxCommandEvent add(wxEVT_BUTTON, COutputVariables::kAddCurrents);
    dialog.FindWindow(COutputVariables::kAddCurrents)->ProcessWindowEvent(add);
    ASSERT_TRUE(dialog.Accept());
    dialog.GetValues(values);
    EXPECT_EQ(Flat(values.mEDIT5kni), "in out \ni(v1) ");
    // F1 kept from the typing above, N from the last case.
    EXPECT_EQ(values.mF1kni, 1000);
    EXPECT_EQ(values.mNkni, 1000);
}

// Focus entering a field, as a click into it gives.
void Focus(wxWindow* field)
{
    // A focus event made by hand: nothing gets keyboard focus, but the handler that remembers the
    // last focused field runs as if it had.
    wxFocusEvent focus(wxEVT_SET_FOCUS, field->GetId());
    focus.SetEventObject(field);
    field->ProcessWindowEvent(focus);
}

TEST_F(SpiceCommands, SpectrumSheetsFollowTheLastFocusedFrequency)
{
    const auto field = [](wxWindow* page, int id) { return dynamic_cast<wxTextCtrl*>(page->FindWindow(id)); };
    const auto text = [&](wxWindow* page, int id) { return Str(field(page, id)->GetValue()); };
    CAnalysisParameters values;
    values.SetParameterDefaults();
    {
        // Passed by reference, so the sheet's record of the last focused field is kept in this
        // variable.
        SpectrumFocus focus = SpectrumFocus::Unset;  // the family's memory, as for a program run
        CDlgFourDFTPropertySheet sheet(s_frame, focus);
        sheet.SetValues(values, CAnalysisLists{W("out "), W(""), {W("v1")}});
        wxWindow* main = sheet.MainPage();
        // Typing F with the focus in F: D and Fmax follow, and the advanced fields.
        Focus(field(main, 1561));
        field(main, 1561)->SetValue(wxS("50"));
        // These fit D = F·N/2 with N = 1000: 50·1000/2 = 25000.
        EXPECT_EQ(text(main, 1558), "25000");
        EXPECT_EQ(text(main, 1581), "25000");
        EXPECT_DOUBLE_EQ(sheet.Fields().t, 0.02);
        // 2e-05 = 1/(2·25000), half a period of D.
        EXPECT_DOUBLE_EQ(sheet.Fields().td, 2e-05);
        EXPECT_DOUBLE_EQ(sheet.Fields().tstop, 0.02);
        EXPECT_DOUBLE_EQ(sheet.Fields().tmax, 0.02 / 250);
        // N typed: D and Fmax follow even above the old Fmax; F stays (the D
        // rule does not run while the memory says F).
        field(main, 1581)->SetValue(wxS("100"));
        field(main, 1577)->SetValue(wxS("2000"));
        // 50·2000/2 = 50000.
        EXPECT_EQ(text(main, 1558), "50000");
        EXPECT_EQ(text(main, 1581), "50000");
        EXPECT_EQ(text(main, 1561), "50");
        // Typing D with the focus in D: F follows from N.
        Focus(field(main, 1558));
        // With the focus in D, F follows from N: 2·10000/2000 = 10.
        field(main, 1558)->SetValue(wxS("10000"));
        EXPECT_EQ(text(main, 1561), "10");
        EXPECT_EQ(text(main, 1581), "10000");
        // The window's parameter only for Gaussian and Kaiser.
        auto* windows = dynamic_cast<wxChoice*>(main->FindWindow(1565));
        EXPECT_EQ(windows->GetCount(), 7u);
        EXPECT_EQ(Str(windows->GetString(6)), "Нет");
        EXPECT_FALSE(main->FindWindow(1559)->IsEnabled());
        // Entry 2 is one that uses the window parameter, so field 1559 turns on; SetSelection
        // alone sends no event, hence the hand-made one.
        windows->SetSelection(2);
        wxCommandEvent choose(wxEVT_CHOICE, 1565);
        choose.SetEventObject(windows);
        windows->ProcessWindowEvent(choose);
        EXPECT_TRUE(main->FindWindow(1559)->IsEnabled());

        // The checks: main page first, then the advanced page, which becomes the tab shown.
        const struct {
            const char *d, *f, *fmin, *fmax, *a, *tz;
            const char* message;
            int page;
        } cases[] = {
            {"10000", "10", "0", "10000", "3", "0", "", 1},
            {"10000", "0", "0", "10000", "3", "0", "Задайте разрешение F больше 1e-6 и меньше 1e10", 0},
            {"10", "10", "0", "10", "3", "0", "Задайте  D больше F", 0},
            {"10000", "10", "10000", "10000", "3", "0", "Задайте Fmin < Fmax", 0},
            {"10000", "10", "0", "10001", "3", "0", "Задайте 0 < Fmax < D", 0},
            {"10000", "10", "0", "10000", "11", "0", "Задайте параметр окна Гаусса A = 1...10", 0},
            {"10000", "10", "0", "10000", "3", "-1", "Задайте Tz от 0 до 100*Т. Рекомендуется Tz установить не более 10*Т.", 1},
        };
        for (const auto& c : cases) {
            // Tz on its own page, then back to the main page, as a person goes.
            sheet.GetBookCtrl()->SetSelection(CSpectrumSheet::kAdvancedPage);
            field(sheet.AdvancedPage(), 1558)->ChangeValue(W(c.tz));
            sheet.GetBookCtrl()->SetSelection(0);
            field(main, 1558)->ChangeValue(W(c.d));
            field(main, 1561)->ChangeValue(W(c.f));
            field(main, 1560)->ChangeValue(W(c.fmin));
            field(main, 1581)->ChangeValue(W(c.fmax));
            field(main, 1559)->ChangeValue(W(c.a));
            messages.Clear();
            // Accepted exactly when no message is expected.
            EXPECT_EQ(sheet.Accept(), *c.message == 0) << c.message;
            EXPECT_EQ(Texts(messages), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
            EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), c.page) << c.message;
        }
        // The last case left the advanced page shown; a zero Tz makes the sheet valid again.
        field(sheet.AdvancedPage(), 1558)->SetValue(wxS("0"));  // the advanced page is shown
        ASSERT_TRUE(sheet.Accept());
        sheet.GetValues(values);
        EXPECT_EQ(values.mFstopdft, 10000);
        // The N typed earlier, 2000.
        EXPECT_EQ(values.mNdft, 2000);
        // The window chosen above, entry 2.
        EXPECT_EQ(values.miCombo1dft, 2);
    }
    {
        // The fast transform's sample size from its list: D follows; Fmax
        // only when D was the last focused field.
        SpectrumFocus focus = SpectrumFocus::Unset;
        CDlgFourFFTPropertySheet sheet(s_frame, focus);
        sheet.SetValues(values, CAnalysisLists{});
        wxWindow* main = sheet.MainPage();
        auto* sizes = dynamic_cast<wxChoice*>(main->FindWindow(1567));
        // Fifteen sizes that double each step, 2^(i+3) at index i: index 7 is 1024 and index 14 is
        // 131072.
        ASSERT_EQ(sizes->GetCount(), 15u);
        EXPECT_EQ(Str(sizes->GetString(14)), "131072");
        EXPECT_EQ(sizes->GetSelection(), 7);
        // Selects an entry and sends the choice event that SetSelection alone does not.
        const auto choose = [&](int index) {
            sizes->SetSelection(index);
            wxCommandEvent event(wxEVT_CHOICE, 1567);
            event.SetEventObject(sizes);
            sizes->ProcessWindowEvent(event);
        };
        // With the focus in F, only D follows the size: 102400 = 100·2048/2, while Fmax stays at
        // 51200, the D of the former 1024 points.
        Focus(field(main, 1561));
        choose(8);
        EXPECT_EQ(text(main, 1558), "102400");
        EXPECT_EQ(text(main, 1581), "51200");
        // With the focus in D, Fmax follows too: 100·4096/2 = 204800.
        Focus(field(main, 1558));
        choose(9);
        EXPECT_EQ(text(main, 1558), "204800");
        EXPECT_EQ(text(main, 1581), "204800");
        ASSERT_TRUE(sheet.Accept());
        sheet.GetValues(values);
        // Index 9 is 4096 points.
        EXPECT_EQ(values.mN_fft, 4096);
        EXPECT_EQ(values.miCombo3_fft, 9);
    }
}

// The spectrum sheets and the analytic signal's sheet show a stored index
// outside its list as the list's default entry, and their rules compute with
// the sample size the list shows, whatever count was stored beside it.
TEST_F(SpiceCommands, SpectrumSheetsShowAStoredIndexOutsideItsListAsTheDefault)
{
    const auto list = [](wxWindow* page, int id) { return dynamic_cast<wxChoice*>(page->FindWindow(id)); };
    const auto field = [](wxWindow* page, int id) { return dynamic_cast<wxTextCtrl*>(page->FindWindow(id)); };
    CAnalysisParameters values;
    values.SetParameterDefaults();
    values.miCombo1_fft = 40;
    values.miCombo2_fft = -2;
    values.miCombo3_fft = 99;
    // A stored count of zero beside the bad index.
    values.mN_fft = 0;
    values.miCombo3_hil = -1;
    values.mN_hil = 0;
    {
        SpectrumFocus focus = SpectrumFocus::Unset;
        CDlgFourFFTPropertySheet sheet(s_frame, focus);
        sheet.SetValues(values, CAnalysisLists{W("out "), W(""), {W("v1")}});
        wxWindow* main = sheet.MainPage();
        // Each out-of-range index shows its list's default entry.
        EXPECT_EQ(list(main, 1565)->GetSelection(), 6);  // no window function
        EXPECT_EQ(list(main, 1566)->GetSelection(), 1);  // Lin
        EXPECT_EQ(list(main, 1567)->GetSelection(), 7);  // 1024
        // The count follows the size shown, 1024, not the stored 0.
        EXPECT_EQ(sheet.Fields().n, 1024);
        // The range typed: the resolution follows from the size shown.
        Focus(field(main, 1558));
        field(main, 1558)->SetValue(wxS("51200"));
        // 2·51200/1024 = 100, computed with the shown size.
        EXPECT_EQ(Str(field(main, 1561)->GetValue()), "100");
        messages.Clear();
        ASSERT_TRUE(sheet.Accept()) << (Texts(messages).empty() ? "" : Texts(messages)[0]);
        CAnalysisParameters taken = values;
        sheet.GetValues(taken);
        // The defaults shown are what is stored back, with the count now 1024.
        EXPECT_EQ(std::vector<int>({taken.miCombo1_fft, taken.miCombo2_fft, taken.miCombo3_fft, taken.mN_fft}),
                  std::vector<int>({6, 1, 7, 1024}));
    }
    {
        CDlgFourHilPropertySheet sheet(s_frame);
        sheet.SetValues(values, CAnalysisLists{W("out "), W(""), {W("v1")}});
        EXPECT_EQ(list(sheet.MainPage(), 1567)->GetSelection(), 7);
        // Again 1024 from the shown entry, not the stored 0.
        EXPECT_EQ(sheet.Values().mN_hil, 1024);
        // The sampling period divides by the shown 1024.
        field(sheet.MainPage(), 1558)->SetValue(wxS("1e-5"));
        EXPECT_DOUBLE_EQ(sheet.Values().mTd_hil, 1e-5 / 1024);  // not 1e-5 / 0
    }
}

TEST_F(SpiceCommands, TheDCSweepOfADesignWithoutSourcesSaysSo)
{
    CTavrinView* view = NewDesign();
    ASSERT_NE(view, nullptr);
    CTavrinDoc& sheet = *view->GetCurrentSheet();
    CDrawMethod* r1 = PlaceSpicePart(sheet, Define(sheet, Definition{}), 300, 100, "R1", "R", "1k");
    // The resistor's second pin is tied to ground, so the design has a part but no source.
    Power(sheet, Pins(r1)[1], "0");
    // A stand-in started would still be running when the command returns.
    StandInSimulator simulator(StandInSimulator::Ends::WhenLetGo);
    AcceptDialogs accept;
    Command(view, ID_ANALYSIS_DC);
    EXPECT_EQ(Texts(messages), std::vector<std::string>{"В схеме нет независимых источников: варьировать нечего."});
    EXPECT_EQ(StandInSimulator::Running(), 0) << "a simulator was started";
    // No deck was handed to the simulator either.
    EXPECT_FALSE(StandInSimulator::Recorded(GetExeFolder() + wxS("output.cir")));
}

TEST_F(SpiceCommands, EveryAnalysisAnswers)
{
    CTavrinView* view = NewDesign();
    ASSERT_NE(view, nullptr);
    for (const int id : {ID_ANALYSIS_TRAN, ID_ANALYSIS_AC, ID_ANALYSIS_OP, ID_ANALYSIS_DC, ID_ANALYSIS_KNI,
                         ID_ANALYSIS_DFT, ID_ANALYSIS_FFT, ID_ANALYSIS_HIL, ID_ANALYSIS_OPTIONS, ID_SPICE_DECK}) {
        // GetSetEnabled is true only when a handler called Enable, so each id must have a handler
        // that enables it.
        wxUpdateUIEvent update(id);
        view->ProcessEvent(update);
        EXPECT_TRUE(update.GetSetEnabled() && update.GetEnabled()) << id;
    }
}

TEST_F(SpiceCommands, AnalyticSignalSheetFollowsTheAnalysisTimeAndTheDelay)
{
    const auto field = [](wxWindow* page, int id) { return dynamic_cast<wxTextCtrl*>(page->FindWindow(id)); };
    const auto text = [&](wxWindow* page, int id) { return Str(field(page, id)->GetValue()); };
    CAnalysisParameters values;
    values.SetParameterDefaults();
    CDlgFourHilPropertySheet sheet(s_frame);
    sheet.SetValues(values, CAnalysisLists{W("out "), W(""), {W("v1")}});
    wxWindow* main = sheet.MainPage();
    wxWindow* advanced = sheet.AdvancedPage();
    // Entry 7, 1024 points, is the default.
    EXPECT_EQ(dynamic_cast<wxChoice*>(main->FindWindow(1567))->GetSelection(), 7);  // 1024
    field(main, 1558)->SetValue(wxS("1e-5"));
    sheet.GetBookCtrl()->SetSelection(CDlgFourHilPropertySheet::kAdvancedPage);
    // The analysis time 1e-5 appears on the advanced page.
    EXPECT_EQ(text(advanced, 1578), "1e-05");
    // 1e-5/1024 = 9.765625e-09, the sampling period.
    EXPECT_EQ(text(advanced, 1581), "9.765625e-09");
    // 1/1e-5 = 100000, shown but not editable.
    EXPECT_EQ(text(advanced, 1564), "100000");
    // 1e-5/250 = 4e-08.
    EXPECT_EQ(text(advanced, 1559), "4e-08");
    EXPECT_FALSE(advanced->FindWindow(1564)->IsEnabled());

    // A larger sample size: the sampling period follows, the maximum step stays.
    sheet.GetBookCtrl()->SetSelection(0);
    auto* sizes = dynamic_cast<wxChoice*>(main->FindWindow(1567));
    // Entry 8 is 2048 points.
    sizes->SetSelection(8);
    wxCommandEvent choose(wxEVT_CHOICE, 1567);
    choose.SetEventObject(sizes);
    sizes->ProcessWindowEvent(choose);
    // 1e-5/2048: the period follows the size while the time stays.
    EXPECT_DOUBLE_EQ(sheet.Values().mTd_hil, 1e-5 / 2048);
    EXPECT_EQ(sheet.Values().mN_hil, 2048);
    EXPECT_DOUBLE_EQ(sheet.Values().mTMAX_hil, 4e-08);

    // The delay moves the analysis time; the interval stays.
    sheet.GetBookCtrl()->SetSelection(CDlgFourHilPropertySheet::kAdvancedPage);
    // SetValue sends the event, so the main time becomes 1e-5 + 2e-6 = 1.2e-5.
    field(advanced, 1558)->SetValue(wxS("2e-6"));
    sheet.GetBookCtrl()->SetSelection(0);
    EXPECT_EQ(text(main, 1558), "1.2e-05");
    // The interval itself stays 1e-5; only the main field moves.
    EXPECT_DOUBLE_EQ(sheet.Values().mT_hil, 1e-5);

    // tz1 and tz2 may reach the analysis time; the delay may not.
    field(main, 1559)->ChangeValue(wxS("1.2e-05"));
    field(main, 1560)->ChangeValue(wxS("1.2e-05"));
    messages.Clear();
    ASSERT_TRUE(sheet.Accept()) << (Texts(messages).empty() ? "" : Texts(messages)[0]);
    // A delay equal to the analysis time is refused; messages were cleared before the previous
    // Accept, which added none.
    field(advanced, 1558)->SetValue(wxS("1.2e-05"));
    EXPECT_FALSE(sheet.Accept());
    EXPECT_EQ(Texts(messages), std::vector<std::string>{"Задайте Tz в диапазоне 0 ... TSTOP"});
    // This refusal is shown with the information icon.
    EXPECT_EQ(messages.Messages()[0].flags, MB_ICONINFORMATION);
    // Back to zero so that only the next field's refusal is seen.
    field(advanced, 1558)->SetValue(wxS("0"));
    sheet.GetBookCtrl()->SetSelection(0);
    field(main, 1581)->ChangeValue(wxS("-1"));
    messages.Clear();
    EXPECT_FALSE(sheet.Accept());
    EXPECT_EQ(Texts(messages),
              std::vector<std::string>{"Задайте частоту несущей больше либо равной нулю и меньше 1e20"});
    // This refusal uses the error icon, unlike the delay's.
    EXPECT_EQ(messages.Messages()[0].flags, MB_ICONERROR);
    // The field is on the main page, so the book stays on page 0.
    EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), 0);
}

}  // namespace
