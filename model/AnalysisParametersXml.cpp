// The parameters as children of the OPTIONS element.
#include "model/AnalysisParameters.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"

// One child element per table entry, in table order, each named after its member.
void CAnalysisParameters::WriteParameters(CXMLWriter& writer) const
{
    for (const CAnalysisParameterInfo& info : AnalysisParameterTable()) {
        const wxString name = wxString::FromAscii(info.name);
        // Text values go to WriteTextElement as they are; numbers go through Format.
        if (info.kind == CAnalysisParameterInfo::Text)
            writer.WriteTextElement(name, this->*info.textMember);
        else
            writer.AddTagWithData(name, info.Format(*this));
    }
}

// An unknown name returns false before the reader is touched, so the caller can still handle that
// element.
bool CAnalysisParameters::ReadParameter(const wxString& name, CXMLReader& reader)
{
    const CAnalysisParameterInfo* info = FindAnalysisParameter(name);
    if (!info)
        return false;
    switch (info->kind) {
    case CAnalysisParameterInfo::Int:
        // An out-of-list choice index is stored as read; readers pass it through ShownChoice.
        reader.ReadIntElement(this->*info->intMember);
        break;
    case CAnalysisParameterInfo::Double:
        // Doubles are read only within ±1e30.
        reader.ReadDoubleElement(this->*info->doubleMember, -CAnalysisParameterInfo::kMaxValue,
                                 CAnalysisParameterInfo::kMaxValue);
        break;
    case CAnalysisParameterInfo::Text:
        reader.ReadTextElement(this->*info->textMember);
        break;
    }
    return true;
}
