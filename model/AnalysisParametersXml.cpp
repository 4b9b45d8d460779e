// The parameters as children of the OPTIONS element.
#include "model/AnalysisParameters.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"

void CAnalysisParameters::WriteParameters(CXMLWriter& writer) const
{
    for (const CAnalysisParameterInfo& info : AnalysisParameterTable()) {
        const wxString name = wxString::FromAscii(info.name);
        if (info.kind == CAnalysisParameterInfo::Text)
            writer.WriteTextElement(name, this->*info.textMember);
        else
            writer.AddTagWithData(name, info.Format(*this));
    }
}

bool CAnalysisParameters::ReadParameter(const wxString& name, CXMLReader& reader)
{
    const CAnalysisParameterInfo* info = FindAnalysisParameter(name);
    if (!info)
        return false;
    wxString text;
    reader.GetChildData(text);
    info->Parse(*this, text);
    return true;
}
