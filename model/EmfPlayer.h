#pragma once
// Plays an enhanced metafile onto a drawing device: the records a schematic or office
// program writes (mapping modes and world transforms, pens, brushes, fonts, lines,
// polylines and polygons in 16 and 32 bits, rectangles, ellipses, arcs, Beziers,
// paths, text, bitmaps, clipping, save and restore). Everything is mapped through one
// affine transform per state onto device pixels, so the picture can be stretched,
// turned by quarters and mirrored. Records we do not draw are passed over; nothing is
// read outside a record.
#include <map>
#include <vector>

#include <wx/image.h>

#include "model/DrawDevice.h"
#include "model/EmfFile.h"

// x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy (the metafile's own convention).
struct CAffine {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    void Apply(double x, double y, double& ox, double& oy) const
    {
        ox = m11 * x + m21 * y + dx;
        oy = m12 * x + m22 * y + dy;
    }
    // this, then next.
    CAffine Then(const CAffine& next) const;
    double Determinant() const { return m11 * m22 - m12 * m21; }
};

class CEmfPlayer {
public:
    // toDevice maps the reference device's pixels (the metafile frame's space) onto the
    // device; clip is the device rectangle nothing may leave. mirrored: toDevice
    // mirrors, and texts are then drawn reading forward in the mirrored place.
    CEmfPlayer(CDrawDevice& device, const CAffine& toDevice, const CRect& clip, bool mirrored);

    void Play(const CEmfFile& file);

    // Decoded bitmaps of a file's records by record index, kept between plays by the
    // caller (a picture painted again does not decode its bitmaps again).
    using ImageCache = std::map<std::size_t, wxImage>;
    void SetImageCache(ImageCache* cache) { m_images = cache; }

private:
    struct Pen {
        int style = emf::PS_SOLID;
        double width = 0;   // logical units; 0 = one pixel
        COLORREF colour = 0;
    };
    struct Brush {
        int style = emf::BS_SOLID;
        COLORREF colour = 0xFFFFFF;
        int hatch = 0;
    };
    struct Object {
        enum Kind { None, PenObject, BrushObject, FontObject } kind = None;
        Pen pen;
        Brush brush;
        LOGFONT font;
    };
    struct State {
        int mapMode = emf::MM_TEXT;
        double windowOrgX = 0, windowOrgY = 0, windowExtX = 1, windowExtY = 1;
        double viewportOrgX = 0, viewportOrgY = 0, viewportExtX = 1, viewportExtY = 1;
        CAffine world;
        Pen pen;
        Brush brush;
        LOGFONT font;
        COLORREF textColour = 0;
        COLORREF bkColour = 0xFFFFFF;
        int bkMode = OPAQUE;
        int textAlign = 0;
        int arcDirection = 1;
        double curX = 0, curY = 0;   // logical
        CRect clip;
    };
    struct Figure {
        std::vector<CPoint> points;
        bool closed = false;
    };

    void Record(const emf::Record& r, std::size_t index);
    CAffine PageTransform() const;
    void UpdateTransform();
    CPoint Map(double x, double y) const;
    double ScaleLength(double length) const;

    void ApplyPen();
    void ApplyBrush();
    void ApplyClip();
    void IntersectClip(const CRect& deviceBox, bool replace);

    // Points of a record (16 or 32 bits) at an offset, count checked against the record.
    bool ReadPoints(const emf::Record& r, std::size_t offset, std::uint32_t count, bool small,
                    std::vector<std::pair<double, double>>& out) const;
    void Bezier(const std::vector<std::pair<double, double>>& from, std::size_t first, std::size_t count,
                std::vector<std::pair<double, double>>& out) const;
    void StrokeOrCollect(const std::vector<std::pair<double, double>>& logical, bool closed, bool fill);
    void DrawShape(const std::vector<CPoint>& device, bool closed, bool fill, bool stroke);
    void EllipsePoints(double l, double t, double r, double b, double a0, double sweep,
                       std::vector<std::pair<double, double>>& out) const;
    void ArcRecord(const emf::Record& r);
    void PolyRecord(const emf::Record& r);
    void PolyPolyRecord(const emf::Record& r);
    void TextRecord(const emf::Record& r, bool wide);
    void BitmapRecord(const emf::Record& r, std::size_t index);
    void DrawBitmap(const wxImage& image, double x, double y, double cx, double cy);
    void CreateObject(const emf::Record& r);
    void SelectObject(std::uint32_t handle);
    void FinishPath(bool fill, bool stroke);

    CDrawDevice& m_device;
    CAffine m_toDevice;
    CAffine m_full;        // logical -> device for the current state
    CRect m_bounds;        // the picture's own clip
    bool m_mirrored;
    State m_state;
    std::vector<State> m_saved;
    std::vector<Object> m_objects;
    bool m_inPath = false;
    std::vector<Figure> m_path;
    ImageCache* m_images = nullptr;
    double m_refPixelsPerMmX = 96 / 25.4, m_refPixelsPerMmY = 96 / 25.4;
};
