/*
 * Parses DOS path text and maps it onto entries of the host file system. dos_resolve works in two
 * stages: it first builds a list of plain components from the drive's current directory and the
 * path, folding "." and ".." as text, and then walks the host folders with host_find_entry. A
 * missing last component is no error: the result is dos_ok with an empty host, and parent_host
 * tells where a new file would go.
 */
#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "platform/dos_file.h"

namespace plat {

namespace {

bool dos_char_valid(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= 'a' && c <= 'z') return true;
  if (c >= '0' && c <= '9') return true;
  // strchr also finds the terminating zero of its string, so 0 has to be ruled out separately.
  return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != 0;
}

} // namespace

std::string dos_upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool dos_name_valid(const std::string& name, bool wildcards) {
  size_t dot = name.find('.');
  std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  // ".", ".." and ".hidden" fail here on an empty base; "NAME." passes with an empty extension.
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (ext.find('.') != std::string::npos) return false;
  for (std::string* part : {&base, &ext})
    for (unsigned char c : *part)
      if (!dos_char_valid(c) && !(wildcards && (c == '*' || c == '?'))) return false;
  return true;
}

// Returns the name as the host spells it, or an empty string when the folder cannot be opened or
// nothing matches. When A.TXT and a.txt both exist, A.TXT sorts first and wins.
std::string host_find_entry(const std::string& dir_host, const std::string& dos_name) {
  DIR* d = opendir(dir_host.c_str());
  if (!d) return "";
  std::string want = dos_upper(dos_name);
  std::vector<std::string> matches;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    if (dos_upper(n) == want && dos_name_valid(n)) matches.push_back(n);
  }
  closedir(d);
  if (matches.empty()) return "";
  std::sort(matches.begin(), matches.end()); // deterministic when names differ only in case
  return matches.front();
}

int dos_resolve(const Machine& m, const std::string& path, ResolvedPath& out, bool wildcard_last) {
  out = ResolvedPath{};
  std::string rest = path;
  int drive = m.drives.current_drive;
  if (rest.size() >= 2 && rest[1] == ':') {
    char letter = dos_upper(rest.substr(0, 1))[0];
    if (letter < 'A' || letter > 'Z') return dos_path_not_found;
    drive = letter - 'A';
    rest = rest.substr(2);
  }
  if (drive < 0 || drive > 25 || m.drives.host_root[drive].empty()) return dos_path_not_found;
  out.drive = drive;

  std::vector<std::string> parts;
  bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  if (!absolute) {
    const std::string& cur = m.drives.current_dir[drive];
    size_t start = 0;
    while (start < cur.size()) {
      size_t end = cur.find('\\', start);
      if (end == std::string::npos) end = cur.size();
      if (end > start) parts.push_back(cur.substr(start, end - start));
      start = end + 1;
    }
  }
  std::vector<std::string> given;
  {
    size_t start = 0;
    // "<=" lets an empty path give one empty piece and still ends the loop, as the last piece sets
    // start to size + 1.
    while (start <= rest.size()) {
      size_t end = rest.find_first_of("\\/", start);
      if (end == std::string::npos) end = rest.size();
      given.push_back(rest.substr(start, end - start));
      start = end + 1;
    }
  }
  // Empty pieces come from leading, doubled or trailing separators: they name nothing.
  std::vector<std::string> pieces;
  for (const std::string& g : given)
    if (!g.empty()) pieces.push_back(g);
  for (size_t i = 0; i < pieces.size(); ++i) {
    std::string& p = pieces[i];
    bool last = i + 1 == pieces.size();
    // "NAME." is the name without an extension, as DOS reads it.
    if (p.size() > 1 && p.back() == '.' && p != "..") p.pop_back();
    if (p == ".") continue;
    if (p == "..") {
      // At the root there is nothing to remove, so C:\..\A.TXT becomes A.TXT.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    if (!dos_name_valid(p, last && wildcard_last)) return last ? dos_file_not_found : dos_path_not_found;
    parts.push_back(p);
  }
  out.components = parts;

  std::string host = m.drives.host_root[drive];
  // Only the folders before the last component must exist; each is added in the host's spelling.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string found = host_find_entry(host, parts[i]);
    if (found.empty()) return dos_path_not_found;
    host += "/" + found;
    struct stat st;
    if (::stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return dos_path_not_found;
  }
  if (parts.empty()) {
    out.parent_host = host;
    out.host = host; // the drive's root itself
    return dos_ok;
  }
  out.parent_host = host;
  if (!(wildcard_last && parts.back().find_first_of("*?") != std::string::npos)) {
    std::string found = host_find_entry(host, parts.back());
    if (!found.empty()) out.host = host + "/" + found;
  }
  return dos_ok;
}

} // namespace plat
