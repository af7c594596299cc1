#include "quillmax/convert_file.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/host_output.h"
#include "quillmax/bridge_steps.h"
#include "quillmax/file_format.h"
#include "quillmax/part_view.h"
#include "quillmax/setting_fields.h"
#include "translator/convert/conversion.h"
#include "translator/convert/host_drive.h"
#include "translator/formats/shape_file_header.h"
#include "viewer/html_page.h"
#include "viewer/svg_picture.h"

namespace quillmax {
namespace {

namespace fs = std::filesystem;
namespace tr = translator;

// One conversion under way: the job, the scratch names, the messages so far.
struct Run {
  const FileJob& job;
  FileFormat from;
  FileFormat to;
  std::string staged_output; // the output as it is made, in the scratch folder
  std::string drawing;       // the part as a KALDEX drawing in the scratch folder
  std::vector<Message> messages;

  bool fail(const std::string& why) {
    messages.push_back({MessageKind::error, why});
    return false;
  }
};

bool input_usable(Run& run) {
  std::error_code ec;
  const fs::file_status in = fs::status(run.job.input, ec);
  if (ec || !fs::exists(in)) return run.fail("no such file");
  if (!fs::is_regular_file(in)) return run.fail("not a regular file");
  if (!std::ifstream(run.job.input, std::ios::binary)) return run.fail("cannot be read");
  const fs::file_status out = fs::status(run.job.output, ec);
  if (!ec && fs::exists(out)) {
    if (fs::is_directory(out)) return run.fail(run.job.output + ": is a folder, not replaced");
    if ((out.permissions() & fs::perms::owner_write) == fs::perms::none)
      return run.fail(run.job.output + ": has no write permission, not replaced");
    std::error_code same_ec;
    if (fs::equivalent(run.job.input, run.job.output, same_ec)) return run.fail("is its own output");
  }
  return true;
}

tr::ConversionJob layer_job(const Run& run, const std::string& source, const std::string& destination) {
  tr::ConversionJob job;
  job.paths = tr::JobPaths::host;
  job.may_ask = false;
  job.source = source;
  job.destination = destination;
  if (!run.job.inputs.settings.empty()) job.settings_file = run.job.inputs.settings;
  apply_settings(run.job.inputs.sets, job.settings);
  return job;
}

// The layer's result as messages: its failure as the error, what the readers and writers said
// as warnings of a conversion that went through (notes of one that did not), and a warning for
// each CAD layer whose elements the job plan left out.
bool take_layer_result(Run& run, const tr::ConversionResult& r) {
  const bool ok = r.status == tr::ConversionStatus::converted;
  for (const tr::ConversionMessage& m : r.messages) {
    if (!ok && m.text == r.reason) continue;
    run.messages.push_back({ok ? MessageKind::warning : MessageKind::note, m.text});
  }
  for (const tr::UntakenLayer& layer : r.untaken_layers)
    run.messages.push_back({MessageKind::warning, "layer " + layer.name + ": " + std::to_string(layer.elements) +
                                                      (layer.elements == 1 ? " element" : " elements") +
                                                      " not translated (the job plan does not take the layer)"});
  if (!ok) run.messages.push_back({MessageKind::error, r.reason.empty() ? "the conversion failed" : r.reason});
  return ok;
}

// The job plan a shape file's header names, found beside it (its name matched without regard
// to case, as DOS finds it); "" with the reason given when there is none.
std::string jobplan_beside(Run& run) {
  tr::ShapeHeader header{};
  std::ifstream in(run.job.input, std::ios::binary);
  in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  const std::string named = in.gcount() == tr::shape_header_size ? tr::shape_jobplan_name(header) : "";
  if (named.empty()) {
    run.fail("its header names no job plan: name one with --jobplan");
    return "";
  }
  const std::string found = tr::host_file_beside(run.job.input, named);
  if (!found.empty()) return found;
  run.fail("the job plan \"" + named + "\" it names is not beside it (name one with --jobplan)");
  return "";
}

bool to_cad(Run& run, const std::string& destination) {
  tr::ConversionJob job = layer_job(run, run.job.input, destination);
  job.jobplan = run.job.inputs.jobplan.empty() ? jobplan_beside(run) : run.job.inputs.jobplan;
  if (job.jobplan.empty()) return false;
  job.settings_follow_file = true;
  return take_layer_result(run, tr::convert_to_cad(job));
}

// Whether the shape file written holds the variant its extension promises: a settings file
// decides 2-D or 3-D by itself, and a .sh2 holding a 3-D part would mislead every reader.
bool shape_variant_matches(Run& run) {
  tr::ShapeHeader header{};
  std::ifstream in(run.staged_output, std::ios::binary);
  in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  const bool three_d = tr::shape_header_is_3d(header);
  if (three_d == (run.to == FileFormat::sh3)) return true;
  return run.fail("the settings " + run.job.inputs.settings + " make " + (three_d ? "3-D" : "2-D") +
                  " shape files; name the output " + (three_d ? ".sh3" : ".sh2") + " or change use_3d_shape");
}

bool from_cad(Run& run, const std::string& source) {
  if (run.job.inputs.jobplan.empty()) return run.fail("a shape file is made with a job plan: name one with --jobplan");
  tr::ConversionJob job = layer_job(run, source, run.staged_output);
  job.jobplan = run.job.inputs.jobplan;
  if (run.job.inputs.settings.empty()) {
    job.settings.use_3d_shape = run.to == FileFormat::sh3 ? 1 : 0;
    job.settings.tool_slot_count = run.to == FileFormat::sh3 ? 100 : 50;
  }
  return take_layer_result(run, tr::convert_from_cad(job)) && shape_variant_matches(run);
}

// The part as a KALDEX drawing: the input itself, or what the bridge or a To CAD run makes of
// it in the scratch folder (the staged output, when the output is that drawing).
bool make_drawing(Run& run) {
  if (run.from == FileFormat::cam) {
    run.drawing = run.job.input;
    return true;
  }
  if (run.from == FileFormat::dxf) return dxf_to_cam(run.job.input, run.drawing, run.job.inputs.strict, run.messages);
  return to_cad(run, run.drawing);
}

bool write_picture(Run& run, const viewer::ViewDrawing& d) {
  std::string error;
  const std::string text = run.to == FileFormat::svg ? viewer::svg_picture(d, true) : viewer::html_page(d);
  return plat::write_host_output(run.staged_output, text, {}, error) || run.fail(error);
}

bool produce(Run& run) {
  if (run.to == FileFormat::svg || run.to == FileFormat::html) return true; // made from the view
  if (run.to == FileFormat::cam) run.drawing = run.staged_output;
  if (!make_drawing(run)) return false;
  if (run.to == FileFormat::cam) return true;
  // A shape file's contours are chained already: each becomes one polyline of the DXF drawing.
  const bool join = is_shape_format(run.from) && !run.job.inputs.no_join;
  if (run.to == FileFormat::dxf) return cam_to_dxf(run.drawing, run.staged_output, run.job.inputs.dxf_r12, join, run.messages);
  return from_cad(run, run.drawing);
}

// What the viewer reads for the picture and the counts: the shape file of the conversion when
// there is one, else the part as a drawing.
PartSource view_source(const Run& run) {
  PartSource s{"", run.job.inputs.settings, run.job.inputs.jobplan, false};
  if (is_shape_format(run.to)) s.file = run.staged_output;
  else if (is_shape_format(run.from) || run.from == FileFormat::cam) s.file = run.job.input;
  else if (run.to == FileFormat::cam) s.file = run.staged_output;
  else if (run.to == FileFormat::dxf) s.file = run.drawing;
  else s.file = run.job.input;
  return s;
}

bool strict_clean(Run& run) {
  if (!run.job.inputs.strict) return true;
  for (const Message& m : run.messages)
    if (m.kind == MessageKind::warning) return run.fail("warnings and --strict: nothing written");
  return true;
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Messages name the files the user gave, never the scratch folder's.
void name_user_files(Run& run, const std::string& scratch) {
  for (Message& m : run.messages) {
    replace_all(m.text, run.staged_output, run.job.output);
    if (run.drawing != run.job.input) replace_all(m.text, run.drawing, run.job.input);
    replace_all(m.text, scratch, fs::path(run.job.output).parent_path().string());
  }
}

// The finished output takes its place through the platform's host output writer: flushed to the
// disk, never over a file the conversion read (by device and inode, so no other spelling or
// link slips through), never over a device, a FIFO or a link to nothing.
bool put_in_place(Run& run) {
  std::ifstream in(run.staged_output, std::ios::binary);
  if (!in) return run.fail(run.job.output + ": the converted file could not be read back");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<plat::HostFileId> inputs =
      plat::host_file_ids({run.job.input, run.job.inputs.jobplan, run.job.inputs.settings});
  std::string error;
  return plat::write_host_output(run.job.output, text, inputs, error) || run.fail(error);
}

} // namespace

FileResult convert_file(const FileJob& job, const std::string& scratch) {
  const auto start = std::chrono::steady_clock::now();
  Run run{job, format_of_path(job.input), format_of_path(job.output),
          scratch + "/output" + extension_of(format_of_path(job.output)), scratch + "/drawing.cam", {}};
  FileResult r;
  r.input = job.input;
  r.output = job.output;

  bool ok = input_usable(run) && produce(run);
  const bool picture = run.to == FileFormat::svg || run.to == FileFormat::html;
  if (ok && (picture || job.want_counts || job.want_picture)) {
    viewer::ViewDrawing d;
    const PartSource source = view_source(run);
    const bool viewed = view_part(source, scratch, d, run.messages);
    // The picture's title names the user's file, never the scratch folder's.
    d.file_name = source.file == run.staged_output ? job.output : source.file == run.drawing ? job.input : source.file;
    if (picture) ok = viewed && write_picture(run, d);
    else if (!viewed) run.messages.back().kind = MessageKind::note; // the conversion stands
    if (viewed) {
      r.counts = part_counts(d);
      if (job.want_picture) r.picture = viewer::svg_picture(d, false);
    }
  }
  ok = ok && strict_clean(run);
  if (ok) ok = put_in_place(run);
  name_user_files(run, scratch);
  r.messages = std::move(run.messages);
  r.status = ok ? FileStatus::converted : FileStatus::failed;
  if (!ok) r.picture.clear();
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}

} // namespace quillmax
