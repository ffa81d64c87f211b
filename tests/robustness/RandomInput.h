#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Reproducible random inputs: every run draws the same sequence, so a failure names its case number.
class CRandomInput {
public:
    explicit CRandomInput(uint32_t stream) : m_generator(stream) {}

    uint32_t Below(uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(m_generator); }
    bool Chance(uint32_t percent) { return Below(100) < percent; }

    template <typename T>
    const T& Pick(const std::vector<T>& choices) { return choices[Below(static_cast<uint32_t>(choices.size()))]; }

private:
    std::mt19937 m_generator;
};
