#include "model/ImageMetafile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/SaturatingMath.h"

bool CImageMetafile::SetData(std::vector<BYTE> data)
{
    CImage2::SetData(std::move(data));
    m_parsed = false;
    m_images.clear();
    return true;
}

void CImageMetafile::Parse()
{
    if (m_parsed)
        return;
    m_parsed = true;
    m_file.Parse(m_data.data(), m_data.size());
}

bool CImageMetafile::IsReadable()
{
    Parse();
    return m_file.IsValid();
}

CSize CImageMetafile::GetFrameSize()
{
    if (!IsReadable())
        return CSize(0, 0);
    // The corners are any 32-bit values: the distance between them can exceed int.
    const CRect& f = m_file.GetHeader().frame;
    const std::int64_t cx = std::int64_t(f.right) - f.left, cy = std::int64_t(f.bottom) - f.top;
    return CSize(pelmar::ClampToInt(cx < 0 ? -cx : cx), pelmar::ClampToInt(cy < 0 ? -cy : cy));
}

CAffine CImageMetafile::FrameToDevice(const CEmfFile& file, const CRect& rect, int flags)
{
    CRect box = rect;
    box.NormalizeRect();
    const double W = box.Width(), H = box.Height();
    const int code = flags & 3;
    const bool mirror = (flags & 4) != 0;
    // The quarter turns and the mirror about the rectangle, each code with its
    // translation that brings the turned picture back into the rectangle.
    static const double kAngle[4] = {0, 2, 3, 1};  // in quarter turns: 0, pi, 3pi/2, pi/2
    const double dxs[4] = {0, W, 0, W}, dys[4] = {0, H, H, 0};
    const double mxs[4] = {W, 0, 0, W}, mys[4] = {0, H, 0, H};
    const double angle = std::atan(1.0) * 2 * kAngle[code];
    CAffine orient;
    orient.m11 = std::round(std::cos(angle));
    orient.m12 = std::round(std::sin(angle));
    orient.m21 = -orient.m12;
    orient.m22 = orient.m11;
    double dx = dxs[code], dy = dys[code];
    if (mirror) {
        if (code <= 1)
            orient.m11 = -orient.m11;
        else
            orient.m12 = -orient.m12;
        dx = mxs[code];
        dy = mys[code];
    }
    orient.dx = box.left + dx;
    orient.dy = box.top + dy;
    // Codes 2 and 3 play the frame into a rectangle of exchanged width and height.
    const double pw = code >= 2 ? H : W, ph = code >= 2 ? W : H;
    double fl, ft, fr, fb;
    file.FrameInPixels(fl, ft, fr, fb);
    CAffine fit;
    fit.m11 = fr != fl ? pw / (fr - fl) : 1;
    fit.m22 = fb != ft ? ph / (fb - ft) : 1;
    fit.dx = -fl * fit.m11;
    fit.dy = -ft * fit.m22;
    return fit.Then(orient);
}

void CImageMetafile::Draw(CDrawDevice& device, const CRect& rect, int flags)
{
    if (!IsReadable()) {
        DrawInvalid(device, rect);
        return;
    }
    CRect box = rect;
    box.NormalizeRect();
    if (box.IsRectEmpty())
        return;
    CEmfPlayer player(device, FrameToDevice(m_file, rect, flags), box, (flags & 4) != 0);
    player.SetImageCache(&m_images);
    player.Play(m_file);
}
