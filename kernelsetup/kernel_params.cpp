#include "kernelsetup/kernel_params.h"

#include <cstring>

namespace kernelsetup {

namespace {

// Help texts, laid out for the editor's explanation window (at most 10 lines of 75 columns
// beside a one-column margin). Rows the editor never offers share the placeholder.
constexpr const char* help_placeholder =
    "\nDUMMY documentation block since k_param elements have a field\n"
    "       pointing here.\n\n\t This should never appear in the setup display!\n\n\n\n\n\n";

constexpr const char* help_highkernel =
    "\nHIGHKERNEL\n\n"
    "  NO  (default)  Load the entire ZORAK kernel below 640K.\n"
    "  YES            Load as much of the ZORAK kernel above 1 MB as possible.\n";

constexpr const char* help_kilos =
    "\nKILOS\n\n"
    "  The amount of extended memory (in KB) that ZORAK should use.\n"
    "  0 means all available memory.\n\n"
    "  Range:    0, or 256 - 25600  (0.4 - 25 MB)\n"
    "  Default:  0\n";

constexpr const char* help_ldtsize =
    "\nLDTSIZE\n\n"
    "  The number of entries in the Local Descriptor Table of each protected\n"
    "  mode task (each descriptor takes 8 bytes).\n\n"
    "  Range:    128 - 8192\n"
    "  Default:  1024\n\n"
    "  Users of a CAD product that requires an LDTSIZE of 3072 must set 3072.\n";

constexpr const char* help_loadlow =
    "\nLOADLOW\n\n"
    "  NO  (default)  Standard allocation of extended and conventional memory\n"
    "                 for programs run under ZORAK.\n"
    "  YES            Load and run protected mode programs in 640K only,\n"
    "                 ignoring all extended memory.\n";

constexpr const char* help_lowallocate =
    "\nLOWALLOCATE\n\n"
    "  The number of KB below 640K that ZORAK should use for protected mode\n"
    "  programs.\n\n"
    "  Range:    0 - 1000\n"
    "  Default:  0\n";

constexpr const char* help_lowreserve =
    "\nLOWRESERVE\n\n"
    "  The number of KB to reserve for real mode processes when LOWALLOCATE\n"
    "  assigns memory below 640K to protected mode programs.\n\n"
    "  Range:    1 - 1000\n"
    "  Default:  60 (enough to run the ZORAK companion utility)\n";

constexpr const char* help_pspswitch =
    "\nPSPSWITCH\n\n"
    "  YES (default)  ZORAK creates a PSP in DOS for every protected mode task.\n"
    "  NO             ZORAK creates none.\n";

constexpr const char* help_startkilo =
    "\nSTARTKILO\n\n"
    "  Where (in KB) ZORAK begins using extended memory as assigned by KILOS.\n"
    "  0 allocates downward from the highest unoccupied address; any other\n"
    "  value allocates upward from that address.\n\n"
    "  Range:    0, or 1024 - 25600\n"
    "  Default:  0\n";

int digit_value(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

constexpr uint32_t largest_16_bit = 0xFFFF;

// Builds the value digit by digit in 16 bits, as the kernel's own tools do (the 16 bits are
// then taken as signed); a number that needs more than 16 bits is bad, not wrapped.
int16_t parse_number(const std::string& text, int base) {
  uint32_t v = 0;
  for (char c : text) {
    int d = digit_value(c, base);
    if (d < 0) return -1;
    v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    if (v > largest_16_bit) return -1;
  }
  return static_cast<int16_t>(static_cast<uint16_t>(v));
}

// True when the digits of `text` stand for a number beyond 16 bits.
bool beyond_16_bits(const std::string& text, int base) {
  uint32_t v = 0;
  for (char c : text) {
    int d = digit_value(c, base);
    if (d < 0) return false;
    v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    if (v > largest_16_bit) return true;
  }
  return false;
}

bool equals_nocase(const std::string& text, const char* word) {
  return text.size() == std::strlen(word) && keyword_prefix_of(text, word);
}

int16_t parse_yes_no(const std::string& text) {
  for (const char* yes : {"YES", "Y", "ON", "TRUE", "1"})
    if (equals_nocase(text, yes)) return 1;
  for (const char* no : {"NO", "N", "OFF", "FALSE", "0"})
    if (equals_nocase(text, no)) return 0;
  return -1;
}

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

const KernelParam kernel_params[param_count] = {
    {"DEBUG", help_placeholder, type_hex, 1, 0, -32768, 32767, 0},
    {"DEMANDSEG", help_placeholder, type_yes_no, 1, 1, 0, 1, 0},
    {"DEVICE", help_placeholder, type_yes_no, 1, 0, 0, 1, 0},
    {"EXPWINDOWS", help_placeholder, type_yes_no, 1, 0, 0, 1, 0},
    {"HIGHKERNEL", help_highkernel, type_yes_no, 0, 0, 0, 1, 1},
    {"IGNOREINTS", help_placeholder, type_yes_no, 1, 0, 0, 1, 0},
    {"KILOS", help_kilos, type_decimal, 0, 0, 0, 25600, 256},
    {"LDTSIZE", help_ldtsize, type_decimal, 1, 0, 128, 8192, 128},
    {"LOADLOW", help_loadlow, type_yes_no, 1, 0, 0, 1, 0},
    {"LOWALLOCATE", help_lowallocate, type_decimal, 0, 0, 0, 1000, 1},
    {"LOWRESERVE", help_lowreserve, type_decimal, 0, 0, 0, 1000, 1},
    {"MEGS", help_placeholder, type_decimal, 1, 0, 0, 24, 0},
    {"PRGALLOWSINT68", help_placeholder, type_yes_no, 1, 0, 0, 1, 0},
    {"PSPSWITCH", help_pspswitch, type_yes_no, 1, 0, 0, 1, 0},
    {"STARTKILO", help_startkilo, type_decimal, 0, 0, 0, 25600, 256},
    {"STARTMEG", help_placeholder, type_decimal, 1, 0, 0, 24, 0},
    {"SWAPFILE", help_placeholder, type_text, 1, 1, 0, 0, 0},
    {"SWAPSIZE", help_placeholder, type_decimal, 1, 1, 1024, 32767, 1024},
    {"TRACE", help_placeholder, type_hex, 1, 0, -32768, 32767, 0},
};

bool keyword_prefix_of(const std::string& keyword, const char* word) {
  size_t n = keyword.size();
  if (std::strlen(word) < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (fold(keyword[i]) != fold(word[i])) return false;
  return true;
}

bool value_too_large(const std::string& text, int row) {
  switch (kernel_params[row].type) {
  case type_hex: return beyond_16_bits(text, 16);
  case type_decimal: return beyond_16_bits(text, 10);
  default: return false;
  }
}

int16_t parse_param_value(const std::string& text, int row, Block& block) {
  switch (kernel_params[row].type) {
  case type_yes_no: return parse_yes_no(text);
  case type_hex: return parse_number(text, 16);
  case type_decimal: return parse_number(text, 10);
  case type_text:
    if (text.size() > swapfile_max_length) return -1;
    std::memcpy(block.data() + off_swapfile, text.c_str(), text.size() + 1);
    return 0;
  }
  return -1;
}

} // namespace kernelsetup
