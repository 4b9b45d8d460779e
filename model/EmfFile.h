#pragma once
// An enhanced metafile read from its bytes: the header and the list of records, each
// checked to lie inside the bytes. A metafile whose records do not chain up (a size
// that is not a multiple of four or runs past the end, no header first, too many
// records) is not valid and is never played.
#include <vector>

#include "model/EmfFormat.h"
#include "platform/WinTypes.h"

class CEmfFile {
public:
    struct Header {
        CRect bounds;       // device units of the reference device, inclusive
        CRect frame;        // 0.01 mm, inclusive
        std::uint32_t records = 0;
        std::uint16_t handles = 0;
        CSize device;       // reference device size, pixels
        CSize millimeters;  // reference device size, millimetres
    };

    // Reads the bytes (which must outlive this object); false when they are no metafile.
    bool Parse(const BYTE* bytes, std::size_t size);
    bool IsValid() const { return m_valid; }
    const Header& GetHeader() const { return m_header; }
    const std::vector<emf::Record>& Records() const { return m_records; }

    // The frame in pixels of the reference device (left, top, right, bottom as doubles).
    void FrameInPixels(double& left, double& top, double& right, double& bottom) const;

    // More records than this is taken as damage rather than a picture.
    static constexpr std::size_t kMaxRecords = 4'000'000;

private:
    bool m_valid = false;
    Header m_header;
    std::vector<emf::Record> m_records;
};
