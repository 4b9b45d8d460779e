#include "model/ImageJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// The best compression a baseline JPEG reaches on a flat picture is a few bits per
// 8x8 block; more pixels per byte than this is a forged size.
constexpr std::uint64_t kJpegPixelsPerByte = 1024;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf recovery;
};

[[noreturn]] void ErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->recovery, 1);
}

void OutputMessage(j_common_ptr) {}  // warnings of damaged data are not printed

const JOCTET kFakeEnd[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info)
{
    // Out of data: an end-of-image marker ends the picture where the bytes end.
    info->src->next_input_byte = kFakeEnd;
    info->src->bytes_in_buffer = 2;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* src = info->src;
    while (count > static_cast<long>(src->bytes_in_buffer)) {
        count -= static_cast<long>(src->bytes_in_buffer);
        FillInputBuffer(info);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<std::size_t>(count);
}

// One scanline of the decoder's components into a blue, green, red row.
void ToBgr(const JSAMPLE* in, int components, J_COLOR_SPACE space, bool invertedCmyk, int width, BYTE* out)
{
    for (int x = 0; x < width; ++x, in += components, out += 3) {
        if (components == 1) {
            out[0] = out[1] = out[2] = in[0];
        } else if (components == 4) {
            int c = in[0], m = in[1], y = in[2], k = in[3];
            if (!invertedCmyk) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            // Inverted (Adobe) CMYK: the stored values are the light that stays.
            out[2] = static_cast<BYTE>(c * k / 255);
            out[1] = static_cast<BYTE>(m * k / 255);
            out[0] = static_cast<BYTE>(y * k / 255);
        } else {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    (void)space;
}

}  // namespace

bool CImageJpeg::Decode(const BYTE* bytes, std::size_t size)
{
    if (!bytes || size == 0)
        return false;
    jpeg_decompress_struct info{};
    ErrorManager error{};
    jpeg_source_mgr source{};
    // Kept outside the jump's reach: the row buffer is released on every path.
    std::vector<JSAMPLE>* row = new std::vector<JSAMPLE>();
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = ErrorExit;
    error.base.output_message = OutputMessage;
    if (setjmp(error.recovery)) {
        jpeg_destroy_decompress(&info);
        delete row;
        return false;
    }
    jpeg_create_decompress(&info);
    source.init_source = InitSource;
    source.fill_input_buffer = FillInputBuffer;
    source.skip_input_data = SkipInputData;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = TermSource;
    source.next_input_byte = bytes;
    source.bytes_in_buffer = size;
    info.src = &source;

    jpeg_read_header(&info, TRUE);
    bool invertedCmyk = false;
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        info.out_color_space = JCS_CMYK;
        invertedCmyk = info.saw_Adobe_marker;
    } else if (info.jpeg_color_space == JCS_GRAYSCALE) {
        info.out_color_space = JCS_GRAYSCALE;
    } else {
        info.out_color_space = JCS_RGB;
    }
    jpeg_calc_output_dimensions(&info);
    if (!SizeAllowed(info.output_width, info.output_height, size, kJpegPixelsPerByte) ||
        (info.output_components != 1 && info.output_components != 3 && info.output_components != 4)) {
        jpeg_destroy_decompress(&info);
        delete row;
        return false;
    }
    // A picture above the screen's size is decoded at 1/2, 1/4 or 1/8 by libjpeg
    // itself, never whole.
    const JDIMENSION nativeWidth = info.output_width, nativeHeight = info.output_height;
    for (unsigned denom = 2; denom <= 8 && ShrinkFactor(info.output_width, info.output_height) > 1; denom *= 2) {
        info.scale_num = 1;
        info.scale_denom = denom;
        jpeg_calc_output_dimensions(&info);
    }
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
    const int components = info.output_components;
    if (!CreateDib(width, height, 24)) {
        jpeg_destroy_decompress(&info);
        delete row;
        return false;
    }
    SetNativeSize(static_cast<int>(nativeWidth), static_cast<int>(nativeHeight));
    row->resize(static_cast<std::size_t>(width) * components);
    while (info.output_scanline < info.output_height) {
        const int line = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row->data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            break;
        ToBgr(row->data(), components, info.out_color_space, invertedCmyk, width, Row(height - line - 1));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    delete row;
    return true;
}
