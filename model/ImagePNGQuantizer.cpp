// The median-cut quantiser of CImagePNG: a bitmap to at most 256 palette colours.
#include <algorithm>

#include "model/ImagePNG.h"

// Builds a 15-bit histogram of the bitmap and splits its colours with MedianCut. Each box's
// palette entry is the mean of its distinct colours, not weighted by pixel counts. Every pixel
// then takes the box index of its cell.
int CImagePNG::Quantize()
{
    m_paletteCount = 0;
    m_indices.clear();
    if (m_bits.empty() || m_width <= 0 || m_height <= 0)
        return 0;  // no colour to start from
    const std::size_t pixels = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    m_indices.assign(pixels, 0);

    std::vector<Cell> cells(kCells);
    for (int k = 0; k < kCells; ++k) {
        cells[k].component[0] = static_cast<BYTE>((k >> 10) & 31);
        cells[k].component[1] = static_cast<BYTE>((k >> 5) & 31);
        cells[k].component[2] = static_cast<BYTE>(k & 31);
    }
    // The pixel's first three bytes are read as blue, green and red, so keyOf takes red from p[2];
    // the fourth byte of a 32-bit pixel is passed over.
    const int bytesPerPixel = m_bitsPerPixel / 8;
    auto keyOf = [](const BYTE* p) { return (p[2] >> 3) << 10 | (p[1] >> 3) << 5 | (p[0] >> 3); };
    for (int y = 0; y < m_height; ++y) {
        const BYTE* p = Row(y);
        for (int x = 0; x < m_width; ++x, p += bytesPerPixel)
            ++cells[keyOf(p)].count;
    }

    // Box 0 starts with every colour present, linked in ascending key order; stable_sort keeps
    // that order among ties.
    Box boxes[kMaxColours];
    int last = -1;
    for (int k = 0; k < kCells; ++k) {
        if (cells[k].count == 0)
            continue;
        if (last < 0)
            boxes[0].first = k;
        else
            cells[last].next = k;
        last = k;
        ++boxes[0].colourCount;
    }
    boxes[0].pixelCount = pixels;
    int boxCount = 1;
    MedianCut(cells, boxes, kMaxColours, boxCount);

    m_palette.fill(0);
    for (int i = 0; i < boxCount; ++i) {
        int sum[3] = {0, 0, 0};
        for (int c = boxes[i].first; c >= 0; c = cells[c].next) {
            cells[c].index = static_cast<BYTE>(i);
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] += cells[c].component[ch];
        }
        for (int ch = 0; ch < 3; ++ch) {
            // The mean 5-bit component is scaled back by 8, giving 0-248. When bit 3 is set the
            // low bits are filled in, so a mean of 17 gives 136 and then 143, and 31 gives 248 and
            // then 255.
            int v = 8 * sum[ch] / boxes[i].colourCount;
            if (v & 8)
                v |= 7;
            m_palette[3 * i + ch] = static_cast<BYTE>(v);
        }
    }
    std::size_t n = 0;
    for (int y = 0; y < m_height; ++y) {
        const BYTE* p = Row(y);
        for (int x = 0; x < m_width; ++x, p += bytesPerPixel)
            m_indices[n++] = cells[keyOf(p)].index;
    }
    m_paletteCount = boxCount;
    return boxCount;
}

bool CImagePNG::MedianCut(std::vector<Cell>& cells, Box* boxes, int maximum, int& boxCount)
{
    std::vector<int> list;
    // Each round splits the box of two or more colours that has the widest extent on any channel.
    // The first box wins ties, and red wins over green, then blue. The loop stops when no box can
    // split or the maximum is reached.
    while (boxCount < maximum) {
        int chosen = -1, channel = 0, best = -1;
        for (int b = 0; b < boxCount; ++b) {
            if (boxes[b].colourCount <= 1)
                continue;
            for (int ch = 0; ch < 3; ++ch) {
                if (boxes[b].extent[ch] > best) {
                    best = boxes[b].extent[ch];
                    chosen = b;
                    channel = ch;
                }
            }
        }
        if (chosen < 0)
            return true;
        Box& box = boxes[chosen];

        // Sort the colours along the channel (ties keep ascending key order) and relink.
        list.clear();
        for (int c = box.first; c >= 0; c = cells[c].next)
            list.push_back(c);
        std::stable_sort(list.begin(), list.end(),
                         [&](int l, int r) { return cells[l].component[channel] < cells[r].component[channel]; });
        const int n = static_cast<int>(list.size());
        box.first = list[0];
        for (int i = 0; i + 1 < n; ++i)
            cells[list[i]].next = list[i + 1];
        cells[list[n - 1]].next = -1;

        // m grows from 1 until the first m+1 colours hold more than half the box's pixels, and
        // list[m] opens the new box, so each side keeps at least one colour. With counts 10, 10,
        // 10, 10 (half 20), the sum of 20 does not stop the loop, m becomes 2 with a sum of 30,
        // and each box gets 20 pixels.
        const std::uint64_t half = box.pixelCount / 2;
        std::uint64_t sum = std::uint64_t(cells[list[0]].count) + cells[list[1]].count;
        int m = 1;
        while (sum <= half && m < n - 1) {
            ++m;
            sum += cells[list[m]].count;
        }
        std::uint64_t firstPixels = 0;
        for (int i = 0; i < m; ++i)
            firstPixels += cells[list[i]].count;

        Box& added = boxes[boxCount];
        added = box;
        added.first = list[m];
        added.colourCount = n - m;
        added.pixelCount = box.pixelCount - firstPixels;
        cells[list[m - 1]].next = -1;
        box.colourCount = m;
        box.pixelCount = firstPixels;

        // The cut channel's range is divided between the two colours either side of the split, on
        // the 0-255 scale; the other channels keep the old box's ranges.
        const int f = 8 * cells[list[m - 1]].component[channel];
        const int g = 8 * cells[list[m]].component[channel];
        added.lower[channel] = g;
        added.extent[channel] = box.lower[channel] + box.extent[channel] - g;
        box.extent[channel] = f - box.lower[channel];
        ++boxCount;
    }
    return true;
}
