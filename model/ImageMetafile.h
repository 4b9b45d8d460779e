#pragma once
// An enhanced-metafile picture: the metafile's bytes (kept and saved as they are, even
// when they do not form a metafile) and their records, read once and played by our own
// player. A metafile that cannot be read draws the placeholder.
#include <memory>

#include "model/EmfFile.h"
#include "model/EmfPlayer.h"
#include "model/Image2.h"

class CImageMetafile : public CImage2 {
public:
    bool SetData(std::vector<BYTE> data) override;
    // Plays the metafile's frame into the rectangle, turned by the quarter turns of
    // flags bits 0-1 and mirrored by bit 2 about the rectangle.
    void Draw(CDrawDevice& device, const CRect& rect, int flags) override;
    wxString GetTypeName() const override { return wxS("METAFILE"); }
    CSize GetSize(CDrawDevice*) override { return CSize(100, 100); }

    // Whether the bytes form a metafile we can play.
    bool IsReadable();
    // The frame's width and height in 0.01 mm; (0, 0) when unreadable.
    CSize GetFrameSize();

    // The transform Draw plays the frame with: from the frame's pixels onto the device.
    static CAffine FrameToDevice(const CEmfFile& file, const CRect& rect, int flags);

private:
    void Parse();

    bool m_parsed = false;
    CEmfFile m_file;
    CEmfPlayer::ImageCache m_images;
};
