// A small seeded random source (splitmix64), so scattered details come out the same on every run and machine.
#pragma once

#include <cstdint>

namespace varnolite::assetgen {

// The standard library's distributions differ between implementations; this sequence is fixed by its own code.
class TSeededRandom {
public:
    explicit TSeededRandom(std::uint64_t seed) : state_(seed) {}

    // Next raw 64-bit value.
    std::uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31U);
    }

    // Uniform value in [low, high).
    double Uniform(double low, double high) {
        const double unit = static_cast<double>(Next() >> 11U) * 0x1.0p-53;
        return low + (high - low) * unit;
    }

    // True with the given probability.
    bool Chance(double probability) { return Uniform(0.0, 1.0) < probability; }

private:
    std::uint64_t state_;
};

} // namespace varnolite::assetgen
