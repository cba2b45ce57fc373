// Exact a * b / d for 64-bit integers through a 128-bit intermediate built from two 64-bit
// words, so the fixed-point arithmetic needs no compiler's own 128-bit type and builds the same
// with every compiler.
#pragma once

#include <cstdint>

namespace kiv::decimal {

// a * b / d rounded half away from zero; d != 0. Throws std::overflow_error when the result
// does not fit in 64 bits (the product itself may be as wide as 126 bits).
std::int64_t mul_div_round(std::int64_t a, std::int64_t b, std::int64_t d);

// a * b, or std::overflow_error.
std::int64_t checked_mul(std::int64_t a, std::int64_t b);
// a + b, or std::overflow_error.
std::int64_t checked_add(std::int64_t a, std::int64_t b);
// a - b, or std::overflow_error.
std::int64_t checked_sub(std::int64_t a, std::int64_t b);

} // namespace kiv::decimal
