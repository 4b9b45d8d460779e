/*
 * Keeps the tools' drawing modes and turns any unknown id into free; the arc mode is not stored
 * but read from the polygon mode, so the arc and polygon commands only change that one field.
 */
#include "objects/DrawingToolSettings.h"

#include "objects/EditorServices.h"

CDrawingToolSettings& CDrawingToolSettings::Current() { return CEditorServices::Get().GetToolSettings(); }

void CDrawingToolSettings::SetLineMode(int id) { m_lineMode = id == MODE_90 || id == MODE_45 ? id : MODE_FREE; }

void CDrawingToolSettings::SetPolygonMode(int id)
{
    m_polygonMode = id >= MODE_FREE && id <= MODE_ARC_CONVEX ? id : MODE_FREE;
}

int CDrawingToolSettings::GetArcMode() const
{
    // 212 gives 1 and 213 gives 2; 209, 210 and 211 give 0.
    return m_polygonMode == MODE_ARC_CONCAVE ? 1 : m_polygonMode == MODE_ARC_CONVEX ? 2 : 0;
}

void CDrawingToolSettings::SetArcMode(int mode)
{
    m_polygonMode = mode == 1 ? MODE_ARC_CONCAVE : mode == 2 ? MODE_ARC_CONVEX : MODE_FREE;
}

void CDrawingToolSettings::OnArcCommand()
{
    if (GetArcMode() == 0)
        m_polygonMode = MODE_ARC_CONVEX;
}

void CDrawingToolSettings::OnPolygonCommand()
{
    if (GetArcMode() != 0)
        m_polygonMode = MODE_FREE;
}
