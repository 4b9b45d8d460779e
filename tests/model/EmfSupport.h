#pragma once
// Metafiles record by record for the player tests: a header of a given frame and
// reference device, then records of 32-bit values; Finish fills in the totals.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/EmfFormat.h"

namespace emf_test {

struct EmfBuilder {
    std::vector<BYTE> bytes;
    std::uint32_t records = 0;

    void Put(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
    }
    // Frame in 0.01 mm; reference device of devicePx pixels over deviceMm millimetres.
    explicit EmfBuilder(int frameRight = 2000, int frameBottom = 1000, int devicePx = 1000, int deviceMm = 100)
    {
        Put(emf::EMR_HEADER);
        Put(88);
        for (int v : {0, 0, frameRight / 10, frameBottom / 10})  // bounds
            Put(static_cast<std::uint32_t>(v));
        for (int v : {0, 0, frameRight, frameBottom})
            Put(static_cast<std::uint32_t>(v));
        Put(emf::kSignature);
        Put(0x10000);
        Put(0);  // bytes
        Put(0);  // records
        Put(16);  // handles (low 16 bits) and reserved
        Put(0);
        Put(0);
        Put(0);
        Put(static_cast<std::uint32_t>(devicePx));
        Put(static_cast<std::uint32_t>(devicePx));
        Put(static_cast<std::uint32_t>(deviceMm));
        Put(static_cast<std::uint32_t>(deviceMm));
        records = 1;
    }
    // A record of 32-bit values.
    EmfBuilder& Rec(std::uint32_t type, std::initializer_list<std::int64_t> values)
    {
        Put(type);
        Put(static_cast<std::uint32_t>(8 + 4 * values.size()));
        for (std::int64_t v : values)
            Put(static_cast<std::uint32_t>(v));
        ++records;
        return *this;
    }
    // A record whose body is raw bytes (padded to four).
    EmfBuilder& Raw(std::uint32_t type, std::vector<BYTE> body)
    {
        while (body.size() % 4)
            body.push_back(0);
        Put(type);
        Put(static_cast<std::uint32_t>(8 + body.size()));
        bytes.insert(bytes.end(), body.begin(), body.end());
        ++records;
        return *this;
    }
    std::vector<BYTE> Finish()
    {
        Rec(emf::EMR_EOF, {0, 16, 20});
        auto set = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<BYTE>(v >> (8 * i));
        };
        set(48, static_cast<std::uint32_t>(bytes.size()));
        set(52, records);
        return bytes;
    }
};

// Floats as the world-transform records store them.
inline std::int64_t FloatBits(float f)
{
    std::uint32_t u = 0;
    static_assert(sizeof u == sizeof f);
    __builtin_memcpy(&u, &f, 4);
    return u;
}

}  // namespace emf_test
