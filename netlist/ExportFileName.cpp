/*
 * Derives export file names by finding the file name's extension dot, cutting the path there and
 * appending the new extension.
 */
#include "netlist/ExportFileName.h"

namespace {

// The position of the file name's last ".", or npos.
std::size_t ExtensionDot(const wxString& path)
{
    // A dot before the last slash or backslash belongs to a folder, so "a.b/amp" has no extension.
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of(wxS("/\\"));
    if (dot == wxString::npos || (slash != wxString::npos && dot < slash))
        return wxString::npos;
    return dot;
}

}  // namespace

wxString ProposeExportName(const wxString& designPath, const wxString& ext, const wxString& bare)
{
    if (designPath.empty())
        return bare + ext;
    const std::size_t dot = ExtensionDot(designPath);
    return (dot == wxString::npos ? designPath : designPath.Left(dot)) + ext;
}

wxString ChangeExportExtension(const wxString& path, const wxString& ext)
{
    const std::size_t dot = ExtensionDot(path);
    return dot == wxString::npos ? path : path.Left(dot) + ext;
}

wxString ChangeNetlistExtension(const wxString& path, const wxString& ext)
{
    std::size_t dot = ExtensionDot(path);
    if (dot == wxString::npos)
        return path;
    // dot > 3 ensures four characters before the dot. In "amp.net.xml" the dot at 7 moves to 3,
    // giving "amp" + ext.
    if (dot > 3 && path.Mid(dot - 4, 4) == wxS(".net"))
        dot -= 4;
    return path.Left(dot) + ext;
}
