// The program's texts live in its string table (res/strings.tsv): checked on the
// source tree, every table id the code asks for is in the table, and the calls
// that put a message, a caption or a status text in front of the user take their
// text from the table, never from a text written into the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "architecture/SourceTree_support.h"
#include "platform/StringTable.h"

namespace {

using namespace sourcetree;

const std::vector<std::string> kTextFolders = {"platform", "model", "objects", "symbols", "netlist", "app"};

// The first argument of the call whose opening parenthesis is at open: up to the
// first comma or closing parenthesis outside nested brackets.
std::string FirstArgument(const std::string& code, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open + 1; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '(' || c == '{' || c == '[')
            ++depth;
        else if ((c == ')' || c == '}' || c == ']') && depth-- == 0)
            return code.substr(open + 1, i - open - 1);
        else if (c == ',' && depth == 0)
            return code.substr(open + 1, i - open - 1);
    }
    return code.substr(open + 1);
}

struct Use {
    std::string where;
    std::string argument;
};

// Every call of one of the names, with its first argument.
std::vector<Use> Calls(const SourceFile& file, const std::string& code, const std::regex& call)
{
    std::vector<Use> uses;
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
        const std::size_t open = static_cast<std::size_t>(it->position() + it->length() - 1);
        const auto line = std::count(code.begin(), code.begin() + it->position(), '\n') + 1;
        uses.push_back({file.path.filename().string() + ":" + std::to_string(line) + " " + it->str(),
                        FirstArgument(code, open)});
    }
    return uses;
}

// The calls that take a table id first; report entries (report.Add, m_report.Add) too.
const std::regex kIdCall(
    R"((\b(?:ResourceText|LoadResourceString|ShowResourceMessage|ReportFileMessage|LoadMessageText)|report\s*\.\s*Add)\s*\()");
const std::regex kNumber(R"(\b\d+\b)");
const std::regex kConstantName(R"(\bk[A-Z]\w*)");
const std::regex kConstantValue(R"(\b(k[A-Z]\w*)\s*=\s*(\d+)\s*;)");
// The range of the editor's dialog texts.
const std::pair<unsigned long, unsigned long> kDialogTexts = {3001, 3999};
// Tables of kinds and their names' ids.
const std::regex kKindEntry(R"(\{\s*KIND_\w+\s*,\s*(\d+)\s*\})");

TEST(StringTableUse, EveryIdTheCodeAsksForIsInTheTable)
{
    std::vector<SourceFile> files;
    for (const std::string& folder : kTextFolders)
        for (SourceFile& file : SourcesUnder(folder))
            files.push_back(std::move(file));
    std::multimap<std::string, unsigned> constants;
    for (const SourceFile& file : files) {
        const std::string code = CodeOnly(file.text);
        for (std::sregex_iterator it(code.begin(), code.end(), kConstantValue), end; it != end; ++it)
            constants.emplace((*it)[1].str(), static_cast<unsigned>(std::stoul((*it)[2].str())));
    }

    const pelmar::StringTable& table = pelmar::StringTable::Program();
    std::vector<std::string> faults;
    std::set<unsigned> asked;
    auto check = [&](unsigned id, const std::string& where) {
        asked.insert(id);
        if (!table.Find(id))
            faults.push_back(where + ": " + std::to_string(id) + " is not in the table");
    };
    for (const SourceFile& file : files) {
        const std::string code = CodeOnly(file.text);
        for (const Use& use : Calls(file, code, kIdCall)) {
            for (std::sregex_iterator it(use.argument.begin(), use.argument.end(), kNumber), end; it != end; ++it)
                check(static_cast<unsigned>(std::stoul(it->str())), use.where);
            for (std::sregex_iterator it(use.argument.begin(), use.argument.end(), kConstantName), end; it != end;
                 ++it) {
                const auto [first, last] = constants.equal_range(it->str());
                // A table of dialog texts is checked by its numbers below.
                if (first == last && file.folder != "app")
                    faults.push_back(use.where + ": no value found for " + it->str());
                for (auto c = first; c != last; ++c)
                    check(c->second, use.where + " " + it->str());
            }
        }
        for (std::sregex_iterator it(code.begin(), code.end(), kKindEntry), end; it != end; ++it)
            check(static_cast<unsigned>(std::stoul((*it)[1].str())), file.path.filename().string());
        // The editor's dialog texts are numbered from 3001 to 3999, in tables as well.
        if (file.folder == "app") {
            for (std::sregex_iterator it(code.begin(), code.end(), kNumber), end; it != end; ++it) {
                const unsigned long n = std::stoul(it->str());
                if (n >= kDialogTexts.first && n <= kDialogTexts.second)
                    check(static_cast<unsigned>(n), file.path.filename().string());
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    // The scan sees the uses it is meant to: plain ids, named ids, report entries
    // and the kind names.
    for (unsigned id : {1001u, 1016u, 1903u, 2601u, 2699u, 2704u, 103u, 3001u, 3119u})
        EXPECT_TRUE(asked.count(id)) << id << " was not found in the code";
}

// Calls `visit` with each string literal of `code`, quotes included. Written out
// by hand: a regular expression for it recurses once per character and runs out
// of stack on long literals under the sanitizers.
template <typename Visit>
void ForEachLiteral(const std::string& code, Visit visit)
{
    std::size_t i = code.find('"');
    while (i != std::string::npos) {
        std::size_t j = i + 1;
        while (j < code.size() && code[j] != '"')
            j += (code[j] == '\\' && j + 1 < code.size()) ? 2 : 1;
        if (j >= code.size())
            return;
        visit(code.substr(i, j - i + 1));
        i = code.find('"', j + 1);
    }
}

// A literal that holds a letter outside its format directives ("%s", "%d").
bool HoldsWords(const std::string& argument)
{
    static const std::regex directive(R"(%[-+ #0-9.]*[a-zA-Z])");
    static const std::regex escape(R"(\\.)");
    bool words = false;
    ForEachLiteral(argument, [&](const std::string& literal) {
        const std::string text = std::regex_replace(std::regex_replace(literal, escape, ""), directive, "");
        for (const char c : text.substr(1, text.size() - 2)) {
            const auto byte = static_cast<unsigned char>(c);
            // Latin letters, and any letter written in UTF-8 (Cyrillic included).
            if ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z')
                words = true;
            if (byte >= 0x80)
                words = true;
        }
    });
    return words;
}

TEST(StringTableUse, MessagesCaptionsAndStatusTextsComeFromTheTable)
{
    EXPECT_TRUE(HoldsWords(R"(wxS("Cannot copy: ") + error)"));
    EXPECT_TRUE(HoldsWords("U(\"\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0\")"));
    EXPECT_FALSE(HoldsWords(R"(wxString::Format(wxS("%d"), code) + wxS(":\n"))"));
    EXPECT_FALSE(HoldsWords("pelmar::ResourceText(2601, {target})"));

    const std::regex shows(
        R"(\b(ShowMessageText|ReportFileText|AddText|wxMessageBox|SetTitle|SetStatusText|CStreamException|DbError|runtime_error)\s*\()");
    std::vector<std::string> faults;
    std::size_t calls = 0;
    for (const std::string& folder : kTextFolders) {
        for (const SourceFile& file : SourcesUnder(folder)) {
            const std::string code = WithoutComments(file.text);
            for (const Use& use : Calls(file, code, shows)) {
                ++calls;
                if (HoldsWords(use.argument))
                    faults.push_back(use.where + use.argument);
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    EXPECT_GT(calls, 50u);
}

// What stands between the bracket at open and its partner (literals skipped
// whole, so that brackets inside them do not count).
std::string Bracketed(const std::string& code, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open + 1; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            for (++i; i < code.size() && code[i] != '"'; i += code[i] == '\\' ? 2 : 1) {
            }
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if ((c == ')' || c == '}' || c == ']') && depth-- == 0) {
            return code.substr(open + 1, i - open - 1);
        }
    }
    return code.substr(open + 1);
}

// A literal holding a word: two letters in a row, or any letter written in
// UTF-8 (a single letter, "a", names an entry that is never shown).
bool HoldsAWord(const std::string& text)
{
    static const std::regex directive(R"(%[-+ #0-9.]*[a-zA-Z])");
    static const std::regex escape(R"(\\.)");
    const auto isLetter = [](unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
    bool found = false;
    ForEachLiteral(text, [&](const std::string& literal) {
        const std::string bare = std::regex_replace(std::regex_replace(literal, escape, ""), directive, "");
        for (std::size_t i = 0; i < bare.size(); ++i) {
            const auto c = static_cast<unsigned char>(bare[i]);
            if (c >= 0x80 || (isLetter(c) && i + 1 < bare.size() && isLetter(static_cast<unsigned char>(bare[i + 1]))))
                found = true;
        }
    });
    return found;
}

// Where the words on a control are given: the label of a new control, the
// entries of a new list, what a control or a list is told to show, the
// entries handed to the dialogs' Items, and arrays and lists of texts.
const std::regex kControlText(
    R"(\bnew\s+(?:wxStaticText|wxButton|wxCheckBox|wxRadioButton|wxStaticBox|wxStaticBoxSizer|wxToggleButton|wxChoice|)"
    R"(wxComboBox|wxListBox|wxRadioBox|wxCheckListBox)\s*\(|)"
    R"((?:\.|->)\s*(?:SetLabel|SetLabelText|Append|Insert|SetString|SetItem|InsertItem|InsertColumn|AppendColumn|)"
    R"(SetItemText|SetToolTip|SetHint|AddPage|SetPageText)\s*\(|)"
    R"(\bItems\s*\(|\bwxString\s+\w+\s*\[\s*\w*\s*\]\s*=\s*\{|\bfor\s*\([^:;()]*:\s*\{)");

// The literals with words the code puts on controls, as "file:line text".
std::vector<std::string> ControlTextsWrittenIn(const SourceFile& file, const std::string& code)
{
    std::vector<std::string> found;
    for (std::sregex_iterator it(code.begin(), code.end(), kControlText), end; it != end; ++it) {
        const std::size_t open = static_cast<std::size_t>(it->position() + it->length() - 1);
        const std::string inside = Bracketed(code, open);
        if (HoldsAWord(inside)) {
            const auto line = std::count(code.begin(), code.begin() + it->position(), '\n') + 1;
            found.push_back(file.path.filename().string() + ":" + std::to_string(line) + " " + inside);
        }
    }
    return found;
}

TEST(StringTableUse, ControlLabelsAndListEntriesComeFromTheTable)
{
    const SourceFile sample{"Sample.cpp", "app", ""};
    const auto faults = [&](const std::string& code) { return ControlTextsWrittenIn(sample, code).size(); };
    EXPECT_EQ(faults(R"(m_list = new wxChoice(this, 1565, wxDefaultPosition, wxSize(), Items({"Lin", "dB"}));)"), 2u);
    EXPECT_EQ(faults(R"(const wxString patterns[] = {wxS("Solid"), wxS("Vertical")};)"), 1u);
    EXPECT_EQ(faults(R"(for (const char* name : {"dB", "Lin"}) list->Append(wxString::FromAscii(name));)"), 1u);
    EXPECT_EQ(faults(R"(m_caption = new wxStaticText(this, ID_CAPTION, wxS("Text"));)"), 1u);
    EXPECT_EQ(faults("m_caption->SetLabel(wxS(\"\xD0\x98\xD0\xBC\xD1\x8F\"));"), 1u);
    EXPECT_EQ(faults(R"(m_caption = new wxStaticText(this, ID_CAPTION, T(kTextCaption));)"), 0u);
    EXPECT_EQ(faults(R"(const wxString letters[] = {wxS("a"), wxS("b")};)"), 0u);
    EXPECT_EQ(faults(R"(m_parts->SetLabel(wxString::Format("%d", count));)"), 0u);

    std::vector<std::string> found;
    std::size_t files = 0;
    for (const SourceFile& file : SourcesUnder("app")) {
        ++files;
        for (std::string& fault : ControlTextsWrittenIn(file, WithoutComments(file.text)))
            found.push_back(std::move(fault));
    }
    EXPECT_GT(files, 100u);
    EXPECT_TRUE(found.empty()) << Lines(found);
}

// Whether a literal in the code holds a Cyrillic letter (UTF-8 lead bytes D0 to D3).
bool HoldsCyrillic(const std::string& code)
{
    bool cyrillic = false;
    ForEachLiteral(code, [&](const std::string& literal) {
        for (const char c : literal) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0xD0 && byte <= 0xD3)
                cyrillic = true;
        }
    });
    return cyrillic;
}

TEST(StringTableUse, NoRussianIsWrittenIntoTheCode)
{
    // The one text that cannot come from the table: what is shown when the table
    // itself lacks an entry.
    const std::set<std::string> allowed = {"ResourceMessage.cpp"};
    std::vector<std::string> faults;
    std::size_t files = 0;
    for (const std::string& folder : kTextFolders) {
        for (const SourceFile& file : SourcesUnder(folder)) {
            ++files;
            if (HoldsCyrillic(WithoutComments(file.text)) && !allowed.count(file.path.filename().string()))
                faults.push_back(file.path.string());
        }
    }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    EXPECT_GT(files, 200u);
    EXPECT_TRUE(HoldsCyrillic("f(wxS(\"\xD0\x9B\xD0\xB8\xD1\x81\xD1\x82\"));"));
    EXPECT_FALSE(HoldsCyrillic("f(wxS(\"Sheet\"));"));
}

// A file dialog's filter ("Design files (*.dsn)|*.dsn|...") is a text the user
// reads: it comes from the table, where every filter stands together.
bool HoldsFileFilter(const std::string& code)
{
    // Character literals ('"') are passed over, so that only texts are read.
    std::string texts;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '\'') {
            for (++i; i < code.size() && code[i] != '\''; ++i)
                i += code[i] == '\\';
        } else if (code[i] == '"') {
            const std::size_t start = i;
            for (++i; i < code.size() && code[i] != '"'; ++i)
                i += code[i] == '\\';
            texts += code.substr(start, i - start + 1) + "\n";
        }
    }
    return texts.find("|*") != std::string::npos || texts.find("(*") != std::string::npos;
}

TEST(StringTableUse, FileDialogFiltersComeFromTheTable)
{
    EXPECT_TRUE(HoldsFileFilter(R"x(request.wildcard = wxS("SPICE (*.cir)|*.cir");)x"));
    EXPECT_TRUE(HoldsFileFilter(R"x(wxS("Pelmar Files (*.dsn)"))x"));
    EXPECT_FALSE(HoldsFileFilter(R"x(request.wildcard = pelmar::LoadResourceString(3175);)x"));
    EXPECT_FALSE(HoldsFileFilter(R"x(Scan(folder, "*.idx");)x"));
    EXPECT_FALSE(HoldsFileFilter(R"x(if (c == '"' || (*p == '\'')) f("(");)x"));

    std::vector<std::string> faults;
    for (const std::string& folder : kTextFolders)
        for (const SourceFile& file : SourcesUnder(folder))
            if (HoldsFileFilter(WithoutComments(file.text)))
                faults.push_back(file.path.string());
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    const wxString* deck = pelmar::StringTable::Program().Find(3175);
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(*deck, wxS("SPICE (*.cir)|*.cir|All files (*.*)|*.*"));
}

}  // namespace
