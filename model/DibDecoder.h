#pragma once
// Device-independent bitmaps (the pixel form of BMP files and of metafile bitmap
// records) into images. Uncompressed bitmaps of 1, 4, 8, 16, 24 and 32 bits per pixel
// are taken, 16 and 32 bits also with colour masks; every read is checked against the
// bytes given, and sizes against the picture cap, before anything is allocated.
#include <wx/image.h>

#include <cstddef>

#include "model/Stream.h"

// info: the info header followed by its colour table or masks (infoSize bytes in all);
// bits: the pixel rows. False (and no image) when the bitmap cannot be read.
bool DecodeDib(const BYTE* info, std::size_t infoSize, const BYTE* bits, std::size_t bitsSize, wxImage& out);
