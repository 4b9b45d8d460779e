// Variants of symbol definitions: the drawing of one part, with or without
// hidden power pins, copied for the sheet and moved so that its anchor (a
// grid point at or right of the drawing) lies at (0, 0); its extent and origin.
#include "symbols/DesignFileSymbol.h"

#include <algorithm>
#include <memory>

#include "model/GridSettings.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "symbols/DrawPin.h"

namespace {

// A new grid's snap and step when there is no sheet.
CGridSettings GridOf(const CTavrinDoc* sheet)
{
    return sheet ? sheet->GetGrid() : CGridSettings();
}

}  // namespace

const std::pair<const SymbolVariantKey, SymbolDrawing>* CDesignFileSymbol::FindBuilt(int part, bool power) const
{
    SymbolVariantKey key;
    key.part = part;
    key.power = power;
    auto it = m_variants.find(key);
    if (it == m_variants.end() || it->second.empty())
        return nullptr;
    return &*it;
}

bool CDesignFileSymbol::GetPartDrawing(int part, bool power, SymbolDrawingView& out)
{
    if (const auto* built = FindBuilt(part, power)) {
        out = SymbolDrawingView(built->second);
        return true;
    }
    SymbolVariantKey key;
    key.part = part;
    key.power = power;
    BuildVariant(m_sheet, out, key);
    return true;
}

const std::pair<const SymbolVariantKey, SymbolDrawing>* CDesignFileSymbol::MeasuredVariant(int part, bool power)
{
    // A shared drawing measures alike for every part.
    const int keyPart = m_perPart ? part : 0;
    if (const auto* built = FindBuilt(keyPart, power))
        return built;
    if (m_partDrawings.empty() || m_partDrawings.front().empty())
        return nullptr;
    // Built with the sheet that owns the drawing; the objects live on in the cache.
    SymbolDrawingView objects;
    SymbolVariantKey key;
    key.part = keyPart;
    key.power = power;
    BuildVariant(m_partDrawings.front().front()->GetSheet(), objects, key);
    return FindBuilt(keyPart, power);
}

CDoublePoint CDesignFileSymbol::GetExtent(int part, bool power)
{
    const auto* variant = MeasuredVariant(part, power);
    return variant ? variant->first.extent : CDoublePoint(0, 0);
}

CDoublePoint CDesignFileSymbol::GetOriginPoint(int part, bool power)
{
    const auto* variant = MeasuredVariant(part, power);
    return variant ? variant->first.origin : CDoublePoint();
}

void CDesignFileSymbol::BuildVariant(CTavrinDoc* sheet, SymbolDrawingView& out, SymbolVariantKey key)
{
    out = SymbolDrawingView();
    const std::size_t index = m_perPart ? static_cast<std::size_t>(key.part) : 0;
    if (key.part < 0 || index >= m_partDrawings.size())
        return;
    const CGridSettings grid = GridOf(sheet);

    SymbolDrawing built;
    CDoublePoint alignment;  // unset until a visible pin is met
    CDoublePoint origin;     // unset
    CDoublePoint corner(0, 0);
    bool haveCorner = false;
    for (const auto& source : m_partDrawings[index]) {
        std::unique_ptr<CDrawingObject> copy = CopyObjectForSheet(*source, sheet);
        if (!copy)
            continue;
        const int kind = copy->GetKind();
        if (kind == KIND_PIN) {
            auto* pin = dynamic_cast<CDrawPin*>(copy.get());
            if (pin && pin->IsPowerPin() && key.power)
                pin->ShowAsOrdinary();
            // A power pin shown as an ordinary one aligns like one.
            if (!alignment.IsValid() && !(pin && pin->IsPowerPin()))
                alignment = copy->a;
            if (!m_perPart && (pin ? pin->GetPart() : 0) != key.part)
                continue;
        } else if (kind == KIND_ORIGIN) {
            origin = copy->a;
            continue;
        }
        const CDoublePoint a = copy->a;
        const CDoublePoint b = copy->b;
        built.push_back(std::move(copy));
        if (!haveCorner) {
            corner = a;
            haveCorner = true;
        }
        corner.x = std::max({corner.x, a.x, b.x});
        corner.y = std::max({corner.y, a.y, b.y});
    }

    CDoublePoint anchor;
    auto saved = m_variants.find(key);
    if (saved != m_variants.end()) {
        // An anchor saved with the design keeps placed instances where they were.
        anchor = saved->first.anchor;
        m_variants.erase(saved);
    }
    if (!anchor.IsValid()) {
        anchor = grid.SnapPoint(corner);
        if (alignment.IsValid())
            anchor += alignment - grid.SnapPoint(alignment);
        const double step = grid.GetStep();
        if (anchor.x < corner.x)
            anchor.x += step;
        if (anchor.y < corner.y)
            anchor.y += step;
    }

    for (const auto& object : built)
        object->Offset(-anchor.x, -anchor.y);
    if (origin.IsValid())
        origin.Subtract(anchor);

    key.anchor = anchor;
    key.extent = ComputeExtent(sheet, SymbolDrawingView(built));
    key.origin = origin;
    out = SymbolDrawingView(m_variants.emplace(key, std::move(built)).first->second);
}

CDoublePoint CDesignFileSymbol::ComputeExtent(CTavrinDoc* sheet, SymbolDrawingView objects)
{
    bool any = false;
    CDoublePoint lo(0, 0);
    CDoublePoint hi(0, 0);
    for (CDrawingObject* object : objects) {
        if (IsHiddenPowerPin(*object))
            continue;
        for (const CDoublePoint& p : {object->a, object->b}) {
            if (!any) {
                lo = hi = p;
                any = true;
            }
            lo.x = std::min(lo.x, p.x);
            lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x);
            hi.y = std::max(hi.y, p.y);
        }
    }
    if (!any)
        return CDoublePoint(0, 0);
    const CGridSettings grid = GridOf(sheet);
    const double step = grid.GetStep();
    CDoublePoint top = grid.SnapPoint(hi);
    if (top.x < hi.x)
        top.x += step;
    if (top.y < hi.y)
        top.y += step;
    CDoublePoint bottom = grid.SnapPoint(lo);
    if (bottom.x > lo.x)
        bottom.x -= step;
    if (bottom.y > lo.y)
        bottom.y -= step;
    return bottom - top;
}
