#include "kernelsetup/command_line.h"

#include <cstring>

#include "kernelsetup/kernel_argument.h"
#include "kernelsetup/text_format.h"
#include "platform/machine.h"

namespace kernelsetup {

namespace {

int lower(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? u - 'A' + 'a' : u;
}

// Compares `keyword` with the start of `word` over the keyword's length, folding case:
// 0 when the keyword is a prefix of the word, else the difference of the first differing
// characters (negative: the keyword sorts before the word).
int compare_prefix(const std::string& keyword, const char* word) {
  for (size_t i = 0; i < keyword.size(); ++i) {
    int a = lower(keyword[i]);
    int b = lower(word[i]);
    if (a != b || b == 0) return a - b;
  }
  return 0;
}

bool equals_keyword(const std::string& keyword, int row) {
  return keyword.size() == std::strlen(kernel_params[row].keyword) &&
         keyword_prefix_of(keyword, kernel_params[row].keyword);
}

bool prefix_of_row(const std::string& keyword, int row) {
  return keyword_prefix_of(keyword, kernel_params[row].keyword);
}

// VM parameters the kernel knows besides the table's own VM rows.
constexpr const char* other_vm_keywords[] = {"DEMANDPAGING", "FREECNT",     "MAPPEDFILES",
                                             "PAGEFILE",     "PAGERESERVE", "PAGESIZE"};

bool names_vm_parameter(const std::string& keyword) {
  for (int row = 0; row < param_count; ++row)
    if (kernel_params[row].vm && keyword_prefix_of(keyword, kernel_params[row].keyword)) return true;
  for (const char* word : other_vm_keywords)
    if (keyword_prefix_of(keyword, word)) return true;
  return false;
}

const char* expecting_line(ParamType type) {
  switch (type) {
  case type_yes_no: return "         expecting \"YES\" or \"NO\"\n";
  case type_hex: return "         expecting a hexadecimal number (without \"0x\")\n";
  case type_decimal: return "         expecting a decimal number\n";
  case type_text: break;
  }
  return "";
}

std::string list_value(const SetupState& s, int row) {
  int16_t v = s.value[row];
  switch (kernel_params[row].type) {
  case type_yes_no: return v ? "YES" : "NO";
  case type_hex: return format_text("0x%X", static_cast<unsigned>(static_cast<uint16_t>(v)));
  case type_decimal:
    if (row == row_swapsize) return format_text("%u", static_cast<unsigned>(static_cast<uint16_t>(v)));
    return format_text("%d", v);
  case type_text: return block_swapfile(s.block);
  }
  return "";
}

// Reports a value outside the row's bounds the way the row's type is written.
void report_bound(const char* which, const std::string& keyword, ParamType type, int16_t bound) {
  if (type == type_decimal)
    console_printf("\nError: the %s value allowed for %s is %d\n", which, keyword.c_str(), bound);
  else if (type == type_hex)
    console_printf("\nError: the %s value allowed for %s is %x (HEX)\n", which, keyword.c_str(),
                   static_cast<unsigned>(static_cast<uint16_t>(bound)));
}

} // namespace

int find_keyword(const std::string& keyword) {
  for (int row = 0; row < param_count; ++row) {
    int order = compare_prefix(keyword, kernel_params[row].keyword);
    if (order < 0) return keyword_none; // sorted table: no later row can match
    if (order > 0) continue;
    if (equals_keyword(keyword, row) || row == param_count - 1 || !prefix_of_row(keyword, row + 1))
      return row;
    if (equals_keyword(keyword, row + 1)) return row + 1;
    console_printf("%s: Multiple Matches for Keyword: %s\n", program_name, keyword.c_str());
    console_printf("         %s\n", kernel_params[row].keyword);
    console_printf("         %s\n", kernel_params[row + 1].keyword);
    for (int next = row + 2; next < param_count; ++next) {
      if (equals_keyword(keyword, next)) return next;
      if (!prefix_of_row(keyword, next)) return keyword_ambiguous;
      console_printf("         %s\n", kernel_params[next].keyword);
    }
    return keyword_none;
  }
  return keyword_none;
}

void print_parameter_list(const SetupState& s) {
  console_printf("\nTo specify a parameter setting, type:     %s  PARAMETER  SETTING ...\n", program_name);
  console_printf("To use the set-up menus, type:            %s    (without arguments)\n", program_name);
  std::string list = "\nCurrent parameters are:\n";
  bool second_of_pair = false;
  for (int row = 0; row < param_count; ++row) {
    list += format_text("\t%-18s%s", kernel_params[row].keyword, list_value(s, row).c_str());
    bool ends_line = second_of_pair || kernel_params[row].type == type_text;
    list += ends_line ? "\n" : "\t\t";
    second_of_pair = !ends_line;
  }
  list += "\nUndocumented parameters are for internal use only and should not be changed.\n";
  plat::console_write(list);
}

int run_command_line(const std::vector<std::string>& args, SetupState& s) {
  load_parameters(s);
  store_parameters(s); // the block in normal form even when no setting changes it
  const size_t n = args.size();
  size_t i = 1;
  while (i < n) {
    SettingWord w = split_setting(args[i]);
    const std::string& keyword = w.keyword;
    int row = find_keyword(keyword);

    if (keyword_prefix_of(keyword, "HELP")) {
      if (row >= 0) {
        console_printf("%s: Multiple Matches for Keyword: %s\n", program_name, keyword.c_str());
        console_printf("HELP\n%s\n", kernel_params[row].keyword);
      } else if (row == keyword_ambiguous) {
        console_printf("HELP\n");
      } else {
        print_parameter_list(s);
        return command_line_help;
      }
      return command_line_refused;
    }
    if (is_kernel_keyword(keyword)) { // the kernel argument, already used
      i += w.has_equals ? 1 : 2;
      continue;
    }
    if (row == keyword_none) {
      console_printf("%s: No Match for Keyword: %s\n", program_name, keyword.c_str());
      return command_line_refused;
    }
    if (row == keyword_ambiguous) return command_line_refused;
    const KernelParam& p = kernel_params[row];

    // PARAM=SETTING is one word; PARAM SETTING two; PARAM = SETTING three.
    std::string text = w.value;
    size_t next = i + 1;
    if (!w.has_equals) {
      size_t at = i + 1;
      if (at < n && !args[at].empty() && args[at][0] == '=') ++at;
      if (at >= n) {
        console_printf("%s: No Argument for Keyword: %s\n", program_name, p.keyword);
        return command_line_refused;
      }
      text = args[at];
      next = at + 1;
    }

    int16_t v = parse_param_value(text, row, s.block);
    // -1 is also the value of the hexadecimal text "ffff"; a text value has no such twin, and a
    // number beyond 16 bits (such as "fffff") is no value at all.
    bool ffff = p.type != type_text && keyword_prefix_of("FFFF", text.c_str()) && !value_too_large(text, row);
    if (v == -1 && !ffff) {
      console_printf("%s: Illegal value for parameter %s: %s\n", program_name, p.keyword, text.c_str());
      plat::console_write(expecting_line(p.type));
      return command_line_refused;
    }
    if (p.type != type_text) {
      if (v > p.maximum) {
        report_bound("maximum", keyword, p.type, p.maximum);
        return command_line_refused;
      }
      if (v < p.minimum && !keyword_prefix_of(keyword, "PAGESIZE") && !keyword_prefix_of(keyword, "SWAPSIZE")) {
        report_bound("minimum", keyword, p.type, p.minimum);
        return command_line_refused;
      }
    }
    if (!s.is_vm_kernel && names_vm_parameter(keyword)) {
      console_printf("Error: %s is a VM parameter. ", keyword.c_str());
      plat::console_write("It can only be used with a VM kernel.\n");
      return command_line_refused;
    }
    if (keyword_prefix_of(keyword, "STARTKILO") && v > 0 && v < 1024) {
      console_printf("Error: the minimum value allowed for %s is 1024\n", keyword.c_str());
      return command_line_refused;
    }
    if (keyword_prefix_of(keyword, "KILOS") && v > 0 && v < 256) {
      console_printf("\nError: the minimum value allowed for %s is %d\n", keyword.c_str(), 256);
      return command_line_refused;
    }
    s.value[row] = v;
    i = next;
  }
  store_parameters(s);
  return 0;
}

} // namespace kernelsetup
