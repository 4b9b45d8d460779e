#pragma once
// A JPEG picture: the file's bytes, decoded with libjpeg. Truncated data decodes: past
// the last byte the source supplies an end-of-image marker and libjpeg fills the rest
// of the picture itself. Grayscale and CMYK pictures become three components.
#include "model/ImageBitmap.h"

class CImageJpeg : public CImageBitmap {
public:
    wxString GetTypeName() const override { return wxS("JPEG"); }
    bool Decode(const BYTE* bytes, std::size_t size) override;
};
