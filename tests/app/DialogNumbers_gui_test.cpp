// Every number field of every dialog a design's commands open, each at the
// values that break a reader without bounds (0, -1, 1e-12, 1e-300, 1e15,
// 1e300, +-2^31 and a text that is no number), OK pressed: the value is
// refused by a message that names the field, with the focus in it and nothing
// applied, or it is taken, and then the dialog's work ends in its time, the
// sheet paints, and the design saves finite numbers that read back the same.
// A dialog's fields come from its window: each field in use is a number field
// (one its dialog reads as a number, CNumberFieldWatch, or a number box) or
// listed as taking text, and each dialog's count of number fields is listed,
// so a new field fails here until listed.
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/modalhook.h>
#include <wx/propdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "AnalysisSession.h"
#include "DialogControls.h"
#include "DialogFields.h"
#include "EditorWindows.h"
#include "SettingsSnapshot.h"
#include "app/dialogs/DlgAnnotateBox.h"
#include "app/dialogs/DlgUpdateBox.h"
#include "app/dialogs/OptionsGrid.h"
#include "app/widgets/NumberFieldWatch.h"
#include "app/widgets/NumberFields.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/TavrinView.h"
#include "model/StreamMemory.h"
#include "model/ThreadTime.h"
#include "model/TavrinRegistry.h"
#include "model/XMLWriter.h"
#include "objects/AutoSave.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "platform/SettingsFile.h"
#include "res/CommandIds.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryDoc.h"
#include "symbols/LibraryStore.h"
#include "symbols/TavrinMultiSymbolDoc.h"

namespace {

const char* const kWildValues[] = {"0",    "-1",         "1e-12",       "1e-300", "1e15",
                                   "1e300", "2147483648", "-2147483648", "abc"};

// Whether a refusal names a field as the screen shows it (its frame or page
// and its label): that name in quotes, or one of its words: a symbol as a word
// of the message ("Время анализа (TSTOP), с": TSTOP; "Задержка tz1": tz1), a
// longer word by its stem of five letters, in any case ("Начальная частота"
// and "Задайте начальную частоту").
bool NamesField(const wxString& message, wxWindow& field)
{
    const wxString label = LabelBeside(field);
    if (!label.empty() && message.Find(wxS("«") + label + wxS("»")) != wxNOT_FOUND)
        return true;
    const wxString lower = message.Lower();
    const std::wstring text = message.ToStdWstring();
    const auto latin = [](wxUniChar c) { return c.GetValue() < 128 && std::isalnum(static_cast<int>(c.GetValue())); };
    const auto names = [&](const wxString& w) {
        if (w.empty())
            return false;
        if (!latin(w[0]) || w.length() > 6) {
            return w.length() >= 5 && lower.Find(w.Left(5).Lower()) != wxNOT_FOUND;
        }
        for (size_t at = text.find(w.ToStdWstring()); at != std::wstring::npos;
             at = text.find(w.ToStdWstring(), at + 1)) {
            const size_t end = at + w.length();
            if ((at == 0 || !latin(text[at - 1])) && (end >= text.size() || !latin(text[end])))
                return true;
        }
        return false;
    };
    wxString word;
    for (const wxUniChar c : ScreenFieldName(&field) + wxS(" ") + label + wxS(" ")) {
        const auto v = c.GetValue();
        if (latin(c) || v == '_' || (v >= 0x400 && v <= 0x4FF)) {
            word += c;
            continue;
        }
        // The frame's word "поле" is no name.
        if (word != wxS("поле") && names(word))
            return true;
        word.clear();
    }
    return false;
}

bool HoldsNotFinite(const std::string& text)
{
    return std::regex_search(text, std::regex("(^|[^A-Za-z])(nan|inf)([^A-Za-z]|$)", std::regex::icase));
}

// The first dialog that opens is worked on the screen once it shows; every
// dialog it opens in turn (the system's print dialog, a question) is cancelled.
class WorkFirstDialog : public wxModalDialogHook {
public:
    explicit WorkFirstDialog(std::function<void(wxDialog&)> act) : m_act(std::move(act)) { Register(); }
    ~WorkFirstDialog() override { Unregister(); }
    bool worked = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (m_entered)
            return wxID_CANCEL;
        m_entered = true;
        wxTheApp->CallAfter([this, dialog] {
            WaitForCondition([dialog] { return dialog->IsShownOnScreen(); }, 3000);
            m_act(*dialog);
            worked = true;
            if (dialog->IsModal())
                dialog->EndModal(wxID_ABORT);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(wxDialog&)> m_act;
    bool m_entered = false;
};

// The design as its file holds it.
std::string DesignText(CTavrinMultiDoc& design)
{
    CStreamMemory stream;
    {
        CXMLWriter writer(&stream);
        design.WriteDesign(writer);
    }
    return std::string(stream.View());
}

// Every element of the name (as the design writes it, its children on their
// own lines), one after the other.
std::string Elements(const std::string& text, const std::string& name)
{
    std::string found;
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t end = text.find(close, at);
        if (end == std::string::npos)
            break;
        found += text.substr(at, end + close.size() - at) + "\n";
    }
    return found;
}

// A dialog of the table: how it opens, what it is given first, and its fields.
struct NumberDialog {
    const char* name;
    int command;
    const char* output;      // typed into the output edit first, when it has one
    std::function<void(wxDialog&)> prepare;  // what brings greyed number fields into use
    std::vector<int> texts;  // fields that take text (by id)
    int numbers;             // fields read as numbers
    int boxes;               // number boxes (the toolkit bounds them)
};

void ClickIn(wxDialog& dialog, int id) { Click(dialog, id); }

// The dialogs of the analysis commands.
std::vector<NumberDialog> AnalysisDialogs()
{
    return {
        // TMAX typed ("Задать") rather than computed.
        {"Tran", ID_ANALYSIS_TRAN, "out", [](wxDialog& d) { ClickIn(d, 1033); }, {}, 4, 0},
        {"AC", ID_ANALYSIS_AC, "out", nullptr, {}, 3, 0},
        // The second source swept too.
        {"DC", ID_ANALYSIS_DC, "out", [](wxDialog& d) { ClickIn(d, 1553); }, {}, 6, 0},
        {"Fourier", ID_ANALYSIS_KNI, "out", [](wxDialog& d) { ClickIn(d, 1033); }, {}, 7, 0},
        {"DFT", ID_ANALYSIS_DFT, "out", nullptr, {}, 8, 0},
        {"FFT", ID_ANALYSIS_FFT, "out", nullptr, {}, 7, 0},
        {"Hil", ID_ANALYSIS_HIL, "out", nullptr, {}, 8, 0},
        {"simulator options", ID_ANALYSIS_OPTIONS, nullptr, nullptr, {}, 22, 0},
    };
}

// The other dialogs a design window's commands open with numbers in them.
std::vector<NumberDialog> DesignDialogs()
{
    return {
        // A typed step is read once "Установить шаг" is chosen; the period of
        // autosave is a number box.
        {"editing options", ID_EDIT_OPTIONS, nullptr, [](wxDialog& d) { ClickIn(d, COptionsGrid::kTypedStep); }, {},
         2, 1},
        // The title block's texts are any text; the zone counts are not.
        {"drawing details", ID_DRAWING_DETAILS, nullptr, nullptr, {277, 278, 279, 280, 281, 282, 285}, 2, 0},
        {"page size", ID_PAGE_SIZE, nullptr, nullptr, {}, 2, 0},
        // The copies are a number box.
        {"print", ID_FILE_PRINT, nullptr, nullptr, {}, 1, 1},
        // The file's name is text.
        {"picture export", ID_EXPORT_PICTURE, nullptr, nullptr, {1044}, 1, 0},
        // The start is read when the numbering starts there.
        {"annotate", ID_REANNOTATE, nullptr, [](wxDialog& d) { ClickIn(d, CDlgAnnotateBox::ID_FROM_START); },
         {CDlgAnnotateBox::ID_DESIGNATOR}, 1, 0},
    };
}

// The dialogs of a library's element: its properties, asked from the
// library window (the SPICE texts' priorities are numbers; the description
// is text), and the parts of its package, asked from the symbol editor.
const NumberDialog kElementProperties = {"element properties", ID_LIBRARY_ELEMENT_PROPERTIES, nullptr, nullptr,
                                         {CDlgUpdateBox::kDescriptionId}, 2, 0};
const NumberDialog kPartsInPackage = {"parts in package", ID_PARTS_IN_PACKAGE, nullptr, nullptr, {}, 1, 0};

// The table worked in a session with a window of its own in front.
template <class Session>
class NumberTable : public Session {
protected:
    using Session::Command;
    using Session::Current;
    using Session::Manager;
    using Session::Sheet;
    using Session::View;

    // The dialogs' rows, each field (in the order its dialog made them) at
    // each value, worked through one dialog until a value is taken. reset
    // comes before each dialog opens; state tells what a dialog may change (a
    // refused value changes none of it); taken checks what a value taken left
    // (given the value typed) and puts back what the next dialog starts from.
    void RunTable(const std::vector<NumberDialog>& dialogs, const std::function<void()>& reset,
                  const std::function<std::string()>& state, const std::function<void(const std::string&)>& taken)
    {
        SettingsSnapshot settings;  // the dialogs store their choices
        for (const NumberDialog& d : dialogs) {
            SCOPED_TRACE(d.name);
            size_t next = 0;
            bool done = false;
            int numbers = 0, boxes = 0;
            std::set<size_t> notedFields;
            while (!done && !this->HasFatalFailure()) {
                reset();
                std::string before;  // as the dialog found it
                pelmar::MessageCapture messages;
                CNumberFieldWatch watch;
                std::string takenRow, takenValue;
                {
                    WorkFirstDialog work([&](wxDialog& dialog) {
                        before = state();
                        WorkRows(d, dialog, next, takenRow, takenValue, watch, messages, notedFields);
                        if (!takenRow.empty())
                            return;
                        CountFields(d, dialog, notedFields, numbers, boxes);
                        done = true;
                        dialog.EndModal(wxID_CANCEL);
                    });
                    const auto start = ThreadProcessorTime();
                    Command(d.command);
                    ASSERT_TRUE(work.worked) << "the dialog did not open";
                    EXPECT_LT(ThreadProcessorTime() - start, std::chrono::seconds(20))
                        << "the dialog's work ends in its time";
                }
                if (done) {
                    EXPECT_EQ(FirstDifferentLine(state(), before), "") << "a refused value changed something";
                    continue;
                }
                SCOPED_TRACE("taken: " + takenRow);
                taken(takenValue);
            }
            EXPECT_EQ(numbers, d.numbers) << "number fields";
            EXPECT_EQ(boxes, d.boxes) << "number boxes";
        }
    }

    // The table over a design saved in its file: each dialog opens with the
    // analysis values at their defaults; a value taken leaves the design
    // sound, and the design opens again from its file when reopen is set (the
    // analysis dialogs change only those values).
    void RunDesignTable(const std::vector<NumberDialog>& dialogs, bool reopen)
    {
        const int autosave = GetAutoSaveMinutes();
        const wxString path = Current()->GetFilename();
        ASSERT_TRUE(Current()->OnSaveDocument(path));
        RunTable(
            dialogs, [this] { Sheet()->GetOptions().SetParameterDefaults(); }, [this] { return this->SavedXml(); },
            [&](const std::string&) {
                ExpectSound();
                if (reopen) {
                    this->CloseWithoutSaving();
                    ASSERT_NE(Manager().CreateDocument(path, wxDOC_SILENT), nullptr);
                    Session::Idle();
                    ASSERT_NE(Sheet(), nullptr);
                }
                ApplyAutoSaveSettings(autosave, autosave != 0);
            });
    }

private:
    // Works the rows from next on in the open dialog: each refused one is
    // checked and its field put back; a taken one ends the dialog and names
    // itself in taken.
    void WorkRows(const NumberDialog& d, wxDialog& dialog, size_t& next, std::string& taken, std::string& takenValue,
                  const CNumberFieldWatch& watch, pelmar::MessageCapture& messages, std::set<size_t>& noted)
    {
        auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&dialog);
        wxBookCtrlBase* book = sheet ? sheet->GetBookCtrl() : nullptr;
        // Every page shown once, as its tab would.
        for (size_t page = 0; book && page < book->GetPageCount(); ++page)
            book->SetSelection(page);
        if (book)
            book->SetSelection(0);
        if (d.output) {
            // The output edit (1574 in the DC sweep, 1564 elsewhere).
            wxTextCtrl* edit = nullptr;
            for (const int id : {1564, 1574})
                if (auto* found = Control<wxTextCtrl>(dialog, id); found && found->IsMultiLine())
                    edit = found;
            ASSERT_NE(edit, nullptr) << "no output edit";
            edit->ChangeValue(wxString::FromUTF8(d.output));
        }
        if (d.prepare)
            d.prepare(dialog);
        const std::vector<wxWindow*> fields = EntryFields(dialog);
        for (const size_t rows = fields.size() * std::size(kWildValues); next < rows; ++next) {
            const size_t index = next / std::size(kWildValues);
            const char* value = kWildValues[next % std::size(kWildValues)];
            wxWindow* field = fields[index];
            auto* text = dynamic_cast<wxTextCtrl*>(field);
            auto* box = dynamic_cast<wxSpinCtrl*>(field);
            if (!InUse(*field) || (text && IsListedText(d, *field)))
                continue;
            ASSERT_TRUE(text || box) << "a field of another kind";
            const wxString label = LabelBeside(*field);
            SCOPED_TRACE(label.utf8_string() + " = " + value);
            const int page = PageOf(book, field);
            if (book && page != book->GetSelection())
                book->SetSelection(static_cast<size_t>(page));
            const wxString was = text ? text->GetValue() : box->GetTextValue();
            if (text)
                text->SetValue(wxString::FromUTF8(value));
            else
                box->SetValue(wxString::FromUTF8(value));
            messages.Clear();
            Click(dialog, wxID_OK);
            if (text && watch.Fields().count(field))
                noted.insert(index);
            if (!dialog.IsModal()) {
                // Taken, by a number box within its bounds.
                if (box) {
                    EXPECT_GE(box->GetValue(), box->GetMin());
                    EXPECT_LE(box->GetValue(), box->GetMax());
                }
                taken = label.utf8_string() + " = " + value;
                takenValue = value;
                ++next;
                return;
            }
            ASSERT_GE(messages.Messages().size(), 1u) << "refused without a word";
            const wxString message = messages.Messages().back().text;
            // The refusal leads to the field it names: the one typed into,
            // or the one whose value the typed one contradicts. A value no
            // field could take (no number, beyond what a file keeps) leads
            // to its own field.
            wxWindow* focus = wxWindow::FindFocus();
            const bool own = std::string(value) == "abc" || std::string(value) == "1e300";
            EXPECT_TRUE(NamesField(message, own || !focus ? *field : *focus))
                << "the refusal does not name the field it leads to: " << message.utf8_string();
            EXPECT_TRUE(focus == field ||
                        (!own && focus && std::find(fields.begin(), fields.end(), focus) != fields.end()))
                << "the refusal leads to " << (focus ? LabelBeside(*focus).utf8_string() : std::string("nothing"));
            if (book) {
                EXPECT_EQ(book->GetSelection(), PageOf(book, focus)) << "the refused field's page is not in front";
            }
            if (text)
                text->SetValue(was);
            else
                box->SetValue(was);
        }
    }

    // A field a person can type into: not greyed, and not hidden (as a
    // list's cell editor is until a cell is clicked).
    static bool InUse(const wxWindow& field) { return field.IsThisEnabled() && field.IsShown(); }

    static bool IsListedText(const NumberDialog& d, const wxWindow& field)
    {
        return std::find(d.texts.begin(), d.texts.end(), field.GetId()) != d.texts.end();
    }

    // Every field in use is a number box, listed as text, or read as a number.
    void CountFields(const NumberDialog& d, wxDialog& dialog, const std::set<size_t>& noted, int& numbers, int& boxes)
    {
        const std::vector<wxWindow*> fields = EntryFields(dialog);
        for (size_t index = 0; index < fields.size(); ++index) {
            wxWindow* field = fields[index];
            if (!InUse(*field))
                continue;
            SCOPED_TRACE(LabelBeside(*field).utf8_string());
            if (dynamic_cast<wxSpinCtrl*>(field)) {
                ++boxes;
            } else if (IsListedText(d, *field)) {
                EXPECT_FALSE(noted.count(index)) << "listed as text but read as a number";
            } else {
                EXPECT_TRUE(noted.count(index)) << "neither listed as text nor read as a number";
                ++numbers;
            }
        }
    }

    // What a taken value left: the sheet paints in its time, and the design
    // saves finite numbers that read back the same; the settings hold no
    // infinite number.
    void ExpectSound()
    {
        const auto start = ThreadProcessorTime();
        View()->GetWindow()->Refresh();
        View()->GetWindow()->Update();
        EXPECT_LT(ThreadProcessorTime() - start, std::chrono::seconds(5)) << "the sheet paints in its time";
        auto* design = dynamic_cast<CTavrinMultiDoc*>(&Current()->GetSheets());
        ASSERT_NE(design, nullptr);
        const std::string saved = DesignText(*design);
        EXPECT_FALSE(HoldsNotFinite(saved));
        const wxString path = this->folder.File(wxS("again.dsn"));
        WriteBytes(path, saved);
        CTavrinMultiDoc again;
        ASSERT_EQ(again.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
        EXPECT_TRUE(again.GetFileReport().IsEmpty()) << again.GetFileReport().AllText();
        // The numbers a dialog sets (each sheet's details and options) read
        // back the same. (Resource ids may be renumbered by a first save.)
        const std::string reread = DesignText(again);
        for (const char* element : {"DETAILS", "OPTIONS"}) {
            SCOPED_TRACE(element);
            EXPECT_EQ(FirstDifferentLine(Elements(reread, element), Elements(saved, element)), "")
                << "the design saved reads back otherwise";
        }
        const wxString settings = pelmar::SettingsFile::FileForKey(wxString::FromUTF8(CRegistry::kProgramKey));
        EXPECT_FALSE(HoldsNotFinite(ReadBytes(settings)));
    }
};

// The analysis dialogs run their analysis on a design with sources, through
// the stand-in simulator.
using AnalysisDialogNumbers = NumberTable<AnalysisSessionTest>;
using DesignDialogNumbers = NumberTable<FilterSessionTest>;
using LibraryDialogNumbers = NumberTable<LibrarySessionTest>;

TEST_F(AnalysisDialogNumbers, EveryNumberFieldAtEachWildValueIsRefusedByNameOrTakenSoundly)
{
    RunDesignTable(AnalysisDialogs(), false);
}

TEST_F(DesignDialogNumbers, EveryNumberFieldAtEachWildValueIsRefusedByNameOrTakenSoundly)
{
    RunDesignTable(DesignDialogs(), true);
}

TEST_F(LibraryDialogNumbers, EveryNumberFieldAtEachWildValueIsRefusedByNameOrTakenSoundly)
{
    SetStudyAdviceShown(*m_editor, true);
    CLibraryStore* store = OpenStarterLibrary();
    ASSERT_NE(store, nullptr);
    const wxString file = CLibraryDb::FileName(store->GetPath());
    auto* library = dynamic_cast<CLibraryDocument*>(OpenLibraryFromTheList());
    ASSERT_NE(library, nullptr);
    library->GetLibrary().SetCurrentElement(0);
    Idle();
    // The library's file is what the properties change; a priority taken is
    // one the deck reads as typed (0 to 9), and every element still reads.
    RunTable(
        {kElementProperties}, [] {}, [&] { return ReadBytes(file); },
        [&](const std::string& value) {
            EXPECT_EQ(value, "0");
            pelmar::MessageCapture quiet;
            CLibraryDb again;
            again.Open(store->GetPath());
            EXPECT_TRUE(again.IsOpen());
            EXPECT_EQ(again.GetElementCount(), 15);
            EXPECT_TRUE(quiet.Messages().empty()) << quiet.Messages().front().text.utf8_string();
        });

    Command(ID_LIBRARY_EDIT_ELEMENT);
    ASSERT_TRUE(Current() && Current()->FindSymbol());
    CTavrinMultiSymbolDoc& symbol = *Current()->FindSymbol();
    const int parts = symbol.GetPartCount();
    // A count taken is the element's count then (none is left to change
    // nothing), one a package holds; the element paints.
    RunTable(
        {kPartsInPackage}, [&] { symbol.SetPartsInPackage(parts); },
        [&] { return std::to_string(symbol.GetPartCount()) + "\n" + SavedXml(); },
        [&](const std::string& value) {
            EXPECT_EQ(std::to_string(symbol.GetPartCount()), value);
            EXPECT_GE(symbol.GetPartCount(), 1);
            EXPECT_LE(symbol.GetPartCount(), CTavrinMultiSymbolDoc::kMaxParts);
            View()->GetWindow()->Refresh();
            View()->GetWindow()->Update();
        });
    DiscardChanges();
}

}  // namespace
