/*
 * Keeps a sheet's grid spacing within kMinSpacing to kMaxSpacing when it comes from the settings
 * or a GRID element, and rounds coordinates to the grid for snapping.
 */
#include "model/GridSettings.h"

#include <algorithm>
#include <cmath>

#include "model/TavrinRegistry.h"
#include "model/XMLReader.h"
#include "platform/SettingsReadWatch.h"

double CGridSettings::BoundedSpacing(double spacing, double fallback)
{
    if (!std::isfinite(spacing) || spacing <= 0)
        return fallback;
    return std::clamp(spacing, kMinSpacing, kMaxSpacing);
}

double CGridSettings::StoredSpacing(double fallback)
{
    const wxString name = wxS("GridSpacingF");
    pelmar::SettingsReadWatch::NoteBounds(name, kMinSpacing, kMaxSpacing);
    return BoundedSpacing(RegReadDouble(name, fallback), fallback);
}

void CGridSettings::ReadXml(CXMLReader& reader)
{
    reader.ReadDoubleAttribute(wxS("spacing"), m_spacing, kMinSpacing, kMaxSpacing);
    reader.ReadIntAttribute(wxS("snap"), m_snap, 0, 1);
}

bool CGridSettings::IsSnapping() const
{
    // A spacing that is zero, negative or not finite (a corrupt setting) is
    // treated like a cleared snap flag rather than producing nonsense.
    return m_snap != 0 && std::isfinite(m_spacing) && m_spacing > 0.0;
}

double CGridSettings::Snap(double x) const
{
    if (!IsSnapping())
        return x;
    const double v = 10.0 * x;
    // Worked in tenths so the spacing applies directly: with spacing 50, x = 7.6 gives v = 76 and
    // b = 50, and 26 · 2 = 52 > 50 lifts b to 100, returning 10; v = 75 stays at 5.
    double b = std::floor(v / m_spacing) * m_spacing;
    if ((v - b) * 2.0 > m_spacing)
        b += m_spacing;
    return b / 10.0;
}
