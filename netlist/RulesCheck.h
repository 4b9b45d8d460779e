#pragma once
// The electrical rules check of a design's top sheets (sub-designs are not
// entered): references still holding '?', clashing net names, duplicated
// references, incomplete multi-part packages, and nets whose members do not
// fit together (outputs driving outputs, inputs without a driver, a pin left
// alone, a "Not Connected" pin joined to something, two power names on one
// net). Every finding places an error marker (CDrawError) on its sheet and
// adds a line; the marker's finding number is its line's index, so the
// findings list leads from a line to its marker and back.
//
// The editor runs it (the options dialog, the findings window and the
// cursor are the editor's); this class only checks, marks and lists.
#include "platform/FileReport.h"

#include <wx/string.h>

#include <map>
#include <vector>

class CTavrinMultiDoc;
class CTavrinDoc;
class CNetNode;
class CNetList;
class CDoublePoint;

class CRulesCheck {
public:
    // Bits of the option mask (the "ERC" setting); higher bits are kept and
    // ignored.
    enum : unsigned {
        CHECK_DUPLICATE_REFERENCES = 1u << 0,  // 1104
        CHECK_UNCONNECTED = 1u << 1,           // 1100
        CHECK_NOT_CONNECTED_PIN = 1u << 2,     // 1102
        CHECK_POWER_TO_POWER = 1u << 3,        // 1101
        CHECK_POWER_TO_OUTPUT = 1u << 4,       // 1106, 1109
        CHECK_OUTPUT_TO_OUTPUT = 1u << 5,      // 1105, 1108
        CHECK_UNDRIVEN_INPUTS = 1u << 6,       // 1103
        CHECK_PACKAGES = 1u << 7,              // incomplete packages, 1107
        CHECK_NET_NAME_CLASH = 1u << 8,        // 1119
        CHECK_NET_NAME_CASE = 1u << 9,         // 1118
        CHECK_UNNUMBERED = 1u << 10,           // 1117
    };
    static constexpr unsigned kDefaultMask = 0xFFFF;
    // Texts of the string table.
    enum : unsigned {
        TEXT_UNCONNECTED = 1100,
        TEXT_POWER_TO_POWER = 1101,
        TEXT_NOT_CONNECTED_PIN = 1102,
        TEXT_UNDRIVEN = 1103,
        TEXT_DUPLICATE = 1104,
        TEXT_OUTPUT_TO_OUTPUT = 1105,
        TEXT_OUTPUT_TO_POWER = 1106,
        TEXT_LONE_SUBCIRCUIT = 1107,
        TEXT_OPEN_COLLECTOR = 1108,
        TEXT_OPEN_COLLECTOR_TO_POWER = 1109,
        TEXT_NO_FINDINGS = 1110,
        TEXT_UNNUMBERED = 1117,
        TEXT_NET_NAME_CASE = 1118,
        TEXT_NET_NAME_CLASH = 1119,
    };
    static const wxString kIncompletePackageText;

    explicit CRulesCheck(unsigned mask = kDefaultMask) : m_mask(mask) {}

    // Checks the design, places the markers and fills the lines; returns the
    // number of markers placed. Markers of earlier runs stay where they are.
    int Run(CTavrinMultiDoc& design);

    // One line per marker, in finding order.
    const std::vector<wxString>& GetLines() const { return m_lines; }
    // The lines to list: with showAlways and no finding, the single line
    // "no findings" (which has no marker).
    std::vector<wxString> LinesToShow(bool showAlways) const;
    // LinesToShow, the lines taken out of the check rather than copied.
    std::vector<wxString> TakeLinesToShow(bool showAlways);
    // What building the connectivity met (see CNetList::GetReport).
    const CFileReport& GetReport() const { return m_report; }

    // Millimetres of a design coordinate as the lines print them ("%g").
    static wxString Millimetres(double designUnits);
    // Appends Millimetres(designUnits) without a text of its own.
    static void AppendMillimetres(wxString& out, double designUnits);

private:
    void CheckUnnumbered(CTavrinMultiDoc& design, const CNetList& nets);
    void CheckNetNames(CTavrinMultiDoc& design, const CNetList& nets);
    void CheckDuplicates(CTavrinMultiDoc& design, const CNetList& nets);
    void CheckPackages(CTavrinMultiDoc& design, const CNetList& nets);
    void CheckNets(CTavrinMultiDoc& design, const CNetList& nets);
    void AddNetFinding(CTavrinMultiDoc& design, int finding, const CNetNode& node);
    // A marker at point on the sheet and its line.
    void AddFinding(CTavrinMultiDoc& design, int sheetIndex, const CDoublePoint& point, wxString&& line);
    bool On(unsigned bit) const { return (m_mask & bit) != 0; }
    // The string table's text of a finding, looked up once per run.
    const wxString& FindingText(int finding);
    // The sheet's name, asked again only when the sheet changes (a net's
    // members mostly lie on one sheet).
    const wxString& SheetNameOf(const CTavrinDoc* sheet);

    unsigned m_mask;
    std::vector<wxString> m_lines;
    CFileReport m_report;
    std::map<int, wxString> m_texts;
    const CTavrinDoc* m_namedSheet = nullptr;
    wxString m_sheetName;
    wxString m_name;  // an object's name, its text reused
    wxString m_line;  // the line being put together, its text reused
};
