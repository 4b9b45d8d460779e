#pragma once
// Images into BMP files: 24 bits per pixel, uncompressed, rows from the bottom
// up, each padded to four bytes. The file's size is known before a byte is
// written, so a picture of any size is written in one buffer, allocated once.
#include <wx/image.h>

#include <string>

// The whole file (both headers and the rows); empty when the image is not OK
// or the file would pass the format's 4 GB.
std::string EncodeBmpFile(const wxImage& image);
