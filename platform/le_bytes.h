// Little-endian field access inside byte records. Records are read and written field by field
// at their offsets, so their layout never depends on the host compiler's struct packing.
#pragma once

#include <bit>
#include <cstdint>

namespace plat {

// Bytes 34 12 (hex) give 0x1234. Reading byte by byte also means `p` needs no alignment.
inline uint16_t get_u16le(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t get_i16le(const uint8_t* p) { return static_cast<int16_t>(get_u16le(p)); }
// Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more never reaches
// the sign bit of an int.
inline uint32_t get_u32le(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// The low half comes first; the high half must be 64 bits wide before it is shifted by 32.
inline uint64_t get_u64le(const uint8_t* p) {
  return static_cast<uint64_t>(get_u32le(p)) | (static_cast<uint64_t>(get_u32le(p + 4)) << 32);
}
// Takes over the bit pattern without converting the number: 0x3F800000 becomes 1.0f.
inline float get_f32le(const uint8_t* p) { return std::bit_cast<float>(get_u32le(p)); }
inline double get_f64le(const uint8_t* p) { return std::bit_cast<double>(get_u64le(p)); }

// The casts keep the low 8 bits, so 0x1234 is stored as 34 12.
inline void put_u16le(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void put_i16le(uint8_t* p, int16_t v) { put_u16le(p, static_cast<uint16_t>(v)); }
inline void put_u32le(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
inline void put_u64le(uint8_t* p, uint64_t v) {
  put_u32le(p, static_cast<uint32_t>(v));
  put_u32le(p + 4, static_cast<uint32_t>(v >> 32));
}
inline void put_f32le(uint8_t* p, float v) { put_u32le(p, std::bit_cast<uint32_t>(v)); }
inline void put_f64le(uint8_t* p, double v) { put_u64le(p, std::bit_cast<uint64_t>(v)); }

} // namespace plat
