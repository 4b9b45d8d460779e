/*
 * Builds a one-sheet design text through CXMLWriter into a memory stream. It declares a line style
 * with id 5 from partBPen and an image with id 1 from pictureType and picture, then a definition
 * with two inner sheets. The second sheet's rectangle refers to style 5 and its METAFILE refers to
 * image 1. After that, one SYMBOL per entry of placedParts is placed.
 */
#include "GateDesign.h"

#include "model/StreamMemory.h"
#include "model/XMLWriter.h"

namespace {

// Writes an unfilled rectangle from (-8,-8) to (0,0), so each part's drawing lies left of and
// above the symbol's position; style picks the pen by id, 0 for the default.
void WriteGateRectangle(CXMLWriter& w, int style)
{
    w.AddTag(wxS("RECTANGLE"));
    w.AddAttribute(wxS("a"), wxS("-8.00000,-8.00000"));
    w.AddAttribute(wxS("b"), wxS("0.00000,0.00000"));
    w.WriteIntAttribute(wxS("style"), style);
    w.WriteIntAttribute(wxS("fill"), 0);
    w.CloseTag();
}

}  // namespace

std::string GateDesign::Xml() const
{
    // The inner block ends the writer's lifetime before out.View() is read.
    CStreamMemory out;
    {
        CXMLWriter w(&out);
        w.AddTag(wxS("TavroSheets"));
        w.AddTag(wxS("Tavro"));
        w.WriteTextElement(wxS("NAME"), wxS("Gates"));
        // This id must match the style attribute 5 given to part B's rectangle.
        w.AddTag(wxS("STYLE"));
        w.WriteIntAttribute(wxS("id"), 5);
        w.WriteIntElement(wxS("STYLE"), partBPen.style);
        w.WriteTextElement(wxS("COLOR"), CXMLWriter::ToColorString(partBPen.colour));
        w.WriteIntElement(wxS("THICKNESS"), partBPen.thickness);
        w.CloseTag();
        // The id 1 here is what the METAFILE element in part B refers to.
        w.AddTag(wxS("IMAGE"));
        w.WriteIntAttribute(wxS("id"), 1);
        w.AddAttribute(wxS("type"), pictureType);
        w.AddChildDataBinary(picture.data(), static_cast<UINT>(picture.size()));
        w.CloseTag();
        w.AddTag(wxS("SYMBOLDEF"));
        w.WriteIntAttribute(wxS("id"), 1);
        w.WriteTextElement(wxS("NAME"), wxS("GATE"));
        w.WriteTextElement(wxS("REF"), wxS("D?"));
        w.WriteIntElement(wxS("PPP"), 2);
        w.AddTag(wxS("TavroSheets"));
        w.AddTag(wxS("Tavro"));
        WriteGateRectangle(w, 0);
        w.CloseTag();
        w.AddTag(wxS("Tavro"));
        WriteGateRectangle(w, 5);
        w.AddTag(wxS("METAFILE"));
        w.AddAttribute(wxS("a"), wxS("-6.00000,-6.00000"));
        w.AddAttribute(wxS("b"), wxS("-2.00000,-2.00000"));
        w.WriteIntAttribute(wxS("id"), 1);
        w.CloseTag();
        w.CloseTag();
        w.CloseTag();
        w.CloseTag();
        // With the defaults x = 40, y = 40 and parts {0, 1}, the first symbol goes at
        // "40.00000,40.00000" and the second at "80.00000,40.00000".
        int at = x;
        for (const int part : placedParts) {
            w.AddTag(wxS("SYMBOL"));
            w.WriteIntAttribute(wxS("id"), 1);
            w.AddAttribute(wxS("pos"), wxString::Format(wxS("%d.00000,%d.00000"), at, y));
            w.WriteIntAttribute(wxS("part"), part);
            w.CloseTag();
            at += x;
        }
        w.CloseTag();
        w.CloseTag();
    }
    return std::string(out.View());
}
