#include "platform/decimal/wide.h"

#include <limits>
#include <stdexcept>

namespace kiv::decimal {
namespace {

constexpr std::uint64_t int64_max = std::uint64_t(std::numeric_limits<std::int64_t>::max());

struct U128
{
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

[[noreturn]] void overflow()
{
    throw std::overflow_error("Decimal overflow");
}

// |v| without overflow for the most negative value.
std::uint64_t magnitude(std::int64_t v)
{
    return v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
}

// 64 x 64 -> 128 by 32-bit halves.
U128 multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t mask = 0xFFFF'FFFFu;
    if (((a | b) >> 32) == 0) // both within 32 bits (rates, hours, a factor of 1): one step
        return { 0, a * b };
    const std::uint64_t a_lo = a & mask, a_hi = a >> 32;
    const std::uint64_t b_lo = b & mask, b_hi = b >> 32;
    const std::uint64_t p0 = a_lo * b_lo;
    const std::uint64_t p1 = a_lo * b_hi;
    const std::uint64_t p2 = a_hi * b_lo;
    const std::uint64_t p3 = a_hi * b_hi;
    const std::uint64_t mid = (p0 >> 32) + (p1 & mask) + (p2 & mask);
    U128 r;
    r.lo = (mid << 32) | (p0 & mask);
    r.hi = p3 + (p1 >> 32) + (p2 >> 32) + (mid >> 32);
    return r;
}

// n / d with n.hi < d, so the quotient fits in 64 bits; the remainder goes to `rest`.
std::uint64_t divide(U128 n, std::uint64_t d, std::uint64_t& rest)
{
    if (n.hi == 0) {
        rest = n.lo % d;
        return n.lo / d;
    }
    // Shift-and-subtract: r < d holds before each step, so 2r + bit < 2^65; the bit shifted out
    // of r says the true value is beyond 64 bits and therefore at least d.
    std::uint64_t r = n.hi;
    std::uint64_t q = 0;
    for (int i = 63; i >= 0; --i) {
        const bool carry = (r >> 63) != 0;
        r = (r << 1) | ((n.lo >> i) & 1u);
        q <<= 1;
        if (carry || r >= d) {
            r -= d;
            q |= 1u;
        }
    }
    rest = r;
    return q;
}

std::int64_t with_sign(std::uint64_t mag, bool negative)
{
    if (negative) {
        if (mag > int64_max + 1)
            overflow();
        return mag == int64_max + 1 ? std::numeric_limits<std::int64_t>::min() : -std::int64_t(mag);
    }
    if (mag > int64_max)
        overflow();
    return std::int64_t(mag);
}

} // namespace

std::int64_t mul_div_round(std::int64_t a, std::int64_t b, std::int64_t d)
{
    if (d == 0)
        throw std::domain_error("Decimal division by zero");
    const bool negative = ((a < 0) != (b < 0)) != (d < 0);
    const std::uint64_t md = magnitude(d);
    const U128 product = multiply(magnitude(a), magnitude(b));
    if (product.hi >= md)
        overflow();
    std::uint64_t rest = 0;
    std::uint64_t q = divide(product, md, rest);
    // Half away from zero: 2 * rest >= d, written so it cannot overflow.
    if (rest >= md - rest) {
        if (q > int64_max)
            overflow();
        ++q;
    }
    return with_sign(q, negative);
}

std::int64_t checked_mul(std::int64_t a, std::int64_t b)
{
    const U128 product = multiply(magnitude(a), magnitude(b));
    if (product.hi != 0)
        overflow();
    return with_sign(product.lo, (a < 0) != (b < 0));
}

std::int64_t checked_add(std::int64_t a, std::int64_t b)
{
    if ((b > 0 && a > std::numeric_limits<std::int64_t>::max() - b)
        || (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b))
        overflow();
    return a + b;
}

std::int64_t checked_sub(std::int64_t a, std::int64_t b)
{
    if ((b < 0 && a > std::numeric_limits<std::int64_t>::max() + b)
        || (b > 0 && a < std::numeric_limits<std::int64_t>::min() + b))
        overflow();
    return a - b;
}

} // namespace kiv::decimal
