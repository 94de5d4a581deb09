// The fields of HID reports. All are little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "gamepad/vector_math.h"

namespace cvn::pad {

using ByteSpan = std::span<const std::uint8_t>;

// A shorter report is padded with zeros, so no field can lie beyond the end.
using InputReport = std::array<std::uint8_t, 78>;

inline std::uint32_t LoadUnsigned(ByteSpan bytes, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t{bytes[offset + i]} << (8 * i);
  return value;
}

inline void StoreU32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < sizeof value; ++i) {
    bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// Three signed 16-bit words.
inline Vector3 LoadVector(ByteSpan bytes, std::size_t offset) {
  const auto word = [&](std::size_t index) -> float {
    return static_cast<std::int16_t>(LoadUnsigned(bytes, offset + 2 * index, 2));
  };
  return {word(0), word(1), word(2)};
}

struct PackedPair {
  std::uint16_t x;
  std::uint16_t y;
};

// Two 12-bit values in three bytes.
inline PackedPair LoadPackedPair(ByteSpan bytes, std::size_t offset) {
  const std::uint32_t bits = LoadUnsigned(bytes, offset, 3);
  return {static_cast<std::uint16_t>(bits & 0xFFF), static_cast<std::uint16_t>(bits >> 12)};
}

// The PadButton for each bit of three bytes, lowest first; 0 for a bit that is ignored.
using ButtonLayout = std::array<std::array<std::int32_t, 8>, 3>;

inline std::int32_t LoadButtons(ByteSpan bytes, std::size_t offset, const ButtonLayout& layout) {
  std::int32_t buttons = 0;
  for (const auto& byte_layout : layout) {
    unsigned bits = bytes[offset++];
    for (std::size_t bit = 0; bits != 0; ++bit, bits >>= 1) {
      if (bits & 1) buttons |= byte_layout[bit];
    }
  }
  return buttons;
}

}  // namespace cvn::pad
