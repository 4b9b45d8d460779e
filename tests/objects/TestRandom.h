#pragma once
// A small seeded generator of our own for the randomised tests: the same
// sequence on every platform and standard library, so a failing seed
// repeats anywhere.
#include <cstdint>

namespace test_random {

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint32_t Next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(m_state >> 33);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    // A coordinate on the 10-unit grid, below cells * 10.
    double Coord(int cells) { return Below(cells) * 10.0; }

private:
    std::uint64_t m_state;
};

}  // namespace test_random
