// Builds job plan files for the tests of the job plan readers.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "translator/core/collecting_reporter.h"

namespace translator::testing {

/// Runs `action` with the reporter stopping at the first message or trace line, as a user who
/// never presses a key would, and returns that text; "" when nothing was shown.
template <class Action> std::string shown_before_key(CollectingReporter& reporter, Action action) {
  reporter.stop_at_message = true;
  reporter.stop_at_trace = true;
  try {
    action();
  } catch (const MessageStop& stop) {
    return stop.text;
  } catch (const TraceStop& stop) {
    return stop.line;
  }
  return "";
}

/// A tool line of 14 fields; fields 4, 5, 7, 9 to 12 and 14 carry recognisable values.
inline std::string tool_line(int operation, const std::string& word, int layer_number, double diameter = 10,
                             double tip_angle = 118, int outline_flag = 1) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%d %s %d 1.5 2.5 %g 7.5 %g 9.5 266 11.5 12 %d 14", operation, word.c_str(),
                layer_number, diameter, tip_angle, outline_flag);
  return buf;
}

struct PlanTool {
  int cam_layer = 1;
  std::string line = tool_line(2, "DRILL", 32000);
  std::string second = "SEC#ND 3 0.5 0.25";
  std::vector<std::string> skipped{"skipped line"};
  std::string description = "tool description";
};

struct Plan {
  std::vector<std::string> header{"JOB PLAN", "h2", "h3", "h4", "h5", "h6", "h7"};
  int hole_mode = 1;
  std::vector<PlanTool> tools{PlanTool{}};
  std::string layer_word = "@CAD/CAM_LAYERS";
  std::vector<std::string> layers{"1~WALL", "2~hole 5"};
  int last_layer = -2; // -2: the number of layer lines less one

  /// The file text; the To CAD layout has a line after the layer header and the description
  /// lines of the second to the last tool at the end.
  std::string text(bool to_cad = false) const {
    std::string out;
    auto line = [&](const std::string& s) { out += s + "\r\n"; };
    for (const std::string& h : header) line(h);
    line("@TOOL DATA");
    line("0");
    line(std::to_string(hole_mode));
    for (const PlanTool& t : tools) {
      line(std::to_string(t.cam_layer));
      line(t.line);
      line(t.second);
      line(std::to_string(t.skipped.size()));
      for (const std::string& s : t.skipped) line(s);
    }
    line("-1");
    for (size_t i = 0; i < tools.size(); ++i) line("summary " + std::to_string(i));
    line(layer_word + " " + std::to_string(last_layer == -2 ? static_cast<int>(layers.size()) - 1 : last_layer));
    if (to_cad) line("CAM CAD");
    for (const std::string& l : layers) line(l);
    if (to_cad)
      for (size_t i = 1; i < tools.size(); ++i) line(tools[i].description);
    return out;
  }
};

} // namespace translator::testing
