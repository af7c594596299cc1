// Names carried from one format to the other: a name the target can hold as it stands keeps
// it; any other is mapped to one it can hold, unique among all the names of the drawing.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace dxfbridge {

enum class NameRules {
  kaldex, // a KALDEX token: bytes 33 to 126 but the comma, no lower case
  dxf,    // a DXF table name: no control bytes and none of < > / \ " : ; ? * | , = `
};

struct NameMapping {
  std::string from;
  std::string to;
};

struct NameMap {
  std::map<std::string, std::string> names; // every name given -> its name in the target
  std::vector<NameMapping> changed;         // the names that had to change, in the order given
};

/// Target names for `names` (repeats ignored), at most `max_length` characters each: bytes
/// the rules refuse become '_', lower case becomes upper case for KALDEX, and a name cut
/// short or already taken ends in "~2", "~3", ... so that no two names meet. For KALDEX a
/// character outside ASCII (a \U+XXXX escape, UTF-8 or a Latin-1 byte) is one unit: its Latin
/// letters (Latin-1 and Greek letters) or one '_', never cut apart.
NameMap map_names(const std::vector<std::string>& names, size_t max_length, NameRules rules);

} // namespace dxfbridge
