#include "model/EmfFile.h"

#include <cstring>

float emf::Record::F32(std::size_t offset) const
{
    const std::uint32_t bits = U32(offset);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool CEmfFile::Parse(const BYTE* bytes, std::size_t size)
{
    m_valid = false;
    m_records.clear();
    m_header = Header{};
    if (!bytes || size < emf::kHeaderSize)
        return false;
    const emf::Record first{bytes, emf::ReadU32(bytes), emf::ReadU32(bytes + 4)};
    if (first.type != emf::EMR_HEADER || first.size < emf::kHeaderSize || first.size > size ||
        first.U32(40) != emf::kSignature)
        return false;
    m_header.bounds = CRect(first.I32(8), first.I32(12), first.I32(16), first.I32(20));
    m_header.frame = CRect(first.I32(24), first.I32(28), first.I32(32), first.I32(36));
    m_header.records = first.U32(52);
    m_header.handles = static_cast<std::uint16_t>(first.U32(56) & 0xFFFF);
    m_header.device = CSize(first.I32(72), first.I32(76));
    m_header.millimeters = CSize(first.I32(80), first.I32(84));

    // The chain is walked twice: once to check it and count its records, so that a
    // damaged file of millions of tiny records is refused before anything is listed,
    // then to list them into a vector of exactly that size.
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < size;) {
        if (size - offset < 8)
            return false;
        const std::uint32_t type = emf::ReadU32(bytes + offset), length = emf::ReadU32(bytes + offset + 4);
        if (length < 8 || length % 4 != 0 || length > size - offset)
            return false;
        if (++count > kMaxRecords)
            return false;
        offset += length;
        if (type == emf::EMR_EOF)
            break;
    }
    m_records.reserve(count);
    for (std::size_t offset = 0; m_records.size() < count;) {
        const emf::Record record{bytes + offset, emf::ReadU32(bytes + offset), emf::ReadU32(bytes + offset + 4)};
        m_records.push_back(record);
        offset += record.size;
    }
    m_valid = !m_records.empty();
    return m_valid;
}

void CEmfFile::FrameInPixels(double& left, double& top, double& right, double& bottom) const
{
    const Header& h = m_header;
    if (h.device.cx > 0 && h.device.cy > 0 && h.millimeters.cx > 0 && h.millimeters.cy > 0 &&
        h.frame.right != h.frame.left && h.frame.bottom != h.frame.top) {
        const double sx = double(h.device.cx) / (h.millimeters.cx * 100.0);
        const double sy = double(h.device.cy) / (h.millimeters.cy * 100.0);
        left = h.frame.left * sx;
        top = h.frame.top * sy;
        right = h.frame.right * sx;
        bottom = h.frame.bottom * sy;
        return;
    }
    // Without a usable frame the bounds stand in (inclusive, hence the one pixel).
    left = h.bounds.left;
    top = h.bounds.top;
    right = h.bounds.right + 1.0;
    bottom = h.bounds.bottom + 1.0;
}
