/*
 * Fills buffers from OpenSSL's random generator and derives integers from them. FillRandom reports
 * a failure to its caller; RandomBytes and RandomInt go through a wrapper that logs and aborts
 * instead, so they have no failure to return.
 */
#include "engine/crypto/Random.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::crypto {
namespace {

void FillOrDie(std::span<std::uint8_t> out) {
    if (!FillRandom(out)) {
        Log::Error("crypto: the system random source failed");
        std::abort();
    }
}

}  // namespace

bool FillRandom(std::span<std::uint8_t> out) {
    while (!out.empty()) {
        // RAND_bytes takes an int length, so a larger buffer is filled in pieces.
        const std::size_t n = std::min<std::size_t>(out.size(), INT_MAX);
        if (RAND_bytes(out.data(), static_cast<int>(n)) != 1) return false;
        out = out.subspan(n);
    }
    return true;
}

Bytes RandomBytes(std::size_t count) {
    Bytes bytes(count);
    FillOrDie(bytes);
    return bytes;
}

int RandomInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since the distance between two ints can exceed an int.
    const std::uint64_t range =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Reject the top partial copy of the range so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % range + 1) % range;
    std::uint64_t r = 0;
    // For a range of 10, 2^64 leaves a remainder of 6, so the top six values are drawn again.
    do {
        std::uint8_t raw[sizeof r];
        FillOrDie(raw);
        std::memcpy(&r, raw, sizeof r);
    } while (r > limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % range));
}

}  // namespace engine::crypto
