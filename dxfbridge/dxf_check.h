// The checks a DXF file passes before dxflib reads it. dxflib trusts its input: it does not
// notice a file cut short, reads any text as group codes, and sizes its vertex, knot and
// control point arrays by the counts the file announces. These checks turn such files into a
// clear error instead of a wrong drawing or a crash.
#pragma once

#include <string>
#include <string_view>

namespace dxfbridge {

/// Longest line dxflib reads whole (its DL_DXF_MAXLINE less the line end).
constexpr size_t dxf_max_line = 1022;

/// Empty when `text` is a complete ASCII DXF file that dxflib can read safely, else the reason
/// it is not, as one line (binary DXF, no DXF at all, a cut file, a count that does not match).
/// Files that CAD programs write and dxflib would misread pass, and `prepared` is then the text
/// for dxflib: the pairs up to EOF with LF line ends (a byte order mark, CR or CR LF line ends
/// and whatever follows EOF left out), values longer than dxflib reads cut to dxf_max_line,
/// and a fit-point count of 0 given to a SPLINE that has no fit points and does not say so.
std::string check_dxf_text(std::string_view text, std::string& prepared);

} // namespace dxfbridge
