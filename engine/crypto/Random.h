#pragma once
// Cryptographically strong random numbers (OpenSSL's RAND_bytes): IVs, key choice,
// identifiers. Game logic that must be repeatable uses the seedable source instead.
#include <cstddef>
#include <span>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

// False when the system's random source failed; out is then unusable.
bool FillRandom(std::span<std::uint8_t> out);
// These stop the program when the random source fails: going on with guessable IVs
// or identifiers would be worse than not running.
Bytes RandomBytes(std::size_t count);
// Uniform in [minInclusive, maxExclusive), like the engine's integer ranges; gives
// minInclusive when the range is empty.
int RandomInt(int minInclusive, int maxExclusive);

}  // namespace engine::crypto
