#pragma once
// Pseudo-random numbers for unique-ish names, never for anything secret.

namespace tovrel {

// The next number, from 0 to at least 32767, of the C library's sequence. The sequence is never
// seeded, so every run of the program sees the same numbers: names made from them must still be
// created exclusively and retried on a collision.
int PseudoRandom();

}  // namespace tovrel
