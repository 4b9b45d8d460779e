// BMP files into CImagePNG: the file's pixels are decoded as a device-independent
// bitmap (model/DibDecoder.h), then quantised and stored as palette PNG bytes.
#include "model/DibDecoder.h"
#include "model/ImagePNG.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

bool CImagePNG::ImportBmpFile(const wxString& path)
{
    std::vector<BYTE> bytes;
    const PictureFileRead read = ReadPictureFile(path, bytes);
    if (read == PictureFileRead::CannotOpen) {
        pelmar::ShowMessageText(pelmar::ResourceText(2672), MB_OK);
        return false;
    }
    if (read != PictureFileRead::Ok || !ImportBmpBytes(bytes.data(), bytes.size())) {
        pelmar::ShowMessageText(pelmar::ResourceText(2673), MB_OK);
        return false;
    }
    return true;
}

bool CImagePNG::ImportBmpBytes(const BYTE* bytes, std::size_t size)
{
    // File header: "BM", size, two reserved words, pixel-data offset; then an info
    // header of exactly 40 bytes.
    if (!bytes || size < 14 + 40 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::uint32_t offset = bytes[10] | bytes[11] << 8 | bytes[12] << 16 | std::uint32_t(bytes[13]) << 24;
    if (offset < 14 + 40 || offset > size)
        return false;
    const BYTE* info = bytes + 14;
    if (info[0] != 40 || info[1] != 0 || info[2] != 0 || info[3] != 0)
        return false;
    wxImage image;
    if (!DecodeDib(info, offset - 14, bytes + offset, size - offset, image))
        return false;
    return FromImage(image);
}
