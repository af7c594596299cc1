/*
 * Runs full-screen forms described by tables of fields that point straight into the global
 * settings. run_form draws all fields and then walks through them, while edit_field edits one
 * line, stores it and redraws it from the settings. Values are stored field by field, so Esc
 * discards only the line being edited and earlier changes stay. Adding a field needs just a table
 * row, provided its screen row is free.
 */
#include "translator/shell/settings_editor.h"

#include <algorithm>
#include <string>

#include "translator/core/conversion_settings.h"
#include "translator/shell/keys.h"
#include "translator/shell/line_editor.h"
#include "translator/shell/screen.h"
#include "translator/shell/settings_fields.h"

namespace translator {
namespace {

constexpr int title_row = 0;
constexpr int hint_row = 2;
constexpr int last_col = 79;
constexpr int field_mode = edit_special_keys | edit_initial_draw;
// Passed as the display width when the value fits behind its prompt and needs no scrolling window.
constexpr int unframed = -1;

// The table order is the order of the walk, and kind decides how the value is shown and stored.
// The layer list names no target because its ranges are kept in several settings. Limits pull a
// number into range: 20 decimal places are stored as 14.
const SettingsField misc_fields[] = {
    {.row = 4, .prompt = "Use CAM Layer definition in Job Plan (Y/N): ", .kind = FieldKind::yes_no,
     .flag_or_int = &settings.use_jobplan_layers},
    {.row = 5, .prompt = "Enter Layer number(s) to be translated ('*' for all): ", .kind = FieldKind::layer_list},
    {.row = 7, .prompt = "Use 3-D machining file (.sh3) (Y/N): ", .kind = FieldKind::yes_no,
     .flag_or_int = &settings.use_3d_shape},
    // The setting says "do not sort": answering No stores 1.
    {.row = 8, .prompt = "Sort input geometry (Y/N): ", .kind = FieldKind::yes_no, .flag_or_int = &settings.no_sort,
     .true_word = "No", .false_word = "Yes"},
    {.row = 10, .prompt = "Enter connection tolerance: ", .kind = FieldKind::real, .real = &settings.connect_tolerance},
    {.row = 11, .prompt = "Enter maximum mesh line connection distance: ", .kind = FieldKind::real,
     .real = &settings.mesh_connect_dist},
    {.row = 13, .prompt = "Enter maximum number of elements to be translated: ", .kind = FieldKind::int_plain,
     .flag_or_int = &settings.max_elements},
    {.row = 14, .prompt = "Enter maximum number of reference planes: ", .kind = FieldKind::int_or_unknown,
     .flag_or_int = &settings.max_ref_planes, .low = 250, .high = 10000},
    {.row = 16, .prompt = "Enter decimal places for KALDEX Standard output (6 - 14): ", .kind = FieldKind::int_or_unknown,
     .flag_or_int = &settings.kaldex_decimals, .low = 6, .high = 14},
    {.row = 18, .prompt = "Enable KALDEX Chaining? (Y/N): ", .kind = FieldKind::yes_no,
     .flag_or_int = &settings.kaldex_chaining},
    {.row = 19, .prompt = "Enter From_CAD chain file name (Default: frkaldex): ", .kind = FieldKind::name,
     .name = settings.from_chain_name, .default_name = "frkaldex"},
    {.row = 20, .prompt = "Enter To_CAD chain file name (Default: tokaldex): ", .kind = FieldKind::name,
     .name = settings.to_chain_name, .default_name = "tokaldex"},
};

// Real fields accept '?' for "not applicable", which is stored as 1.0e6. The depth option reuses
// the yes/no kind with other words, so F stores 1 and T stores 0.
const SettingsField hole_fields[] = {
    {.row = 4, .prompt = "Enter Z_Clear value for ALL elements ('?' if N/A): ", .kind = FieldKind::real,
     .real = &settings.z_clear},
    {.row = 6, .prompt = "Enter Z_level offset value for ALL profile elements ('?' if N/A): ", .kind = FieldKind::real,
     .real = &settings.profile_z_offset},
    {.row = 8, .prompt = "Enter Prof_Top value for profile elements ('?' if N/A): ", .kind = FieldKind::real,
     .real = &settings.prof_top},
    {.row = 10, .prompt = "Enter Z_level offset value for ALL hole elements ('?' if N/A): ", .kind = FieldKind::real,
     .real = &settings.hole_z_offset},
    {.row = 12, .prompt = "Enter Depth_Hole value for hole elements ('?' if N/A): ", .kind = FieldKind::real,
     .real = &settings.depth_hole},
    {.row = 14, .prompt = "Depth_hole option, Press [T]ip or [F]ull: ", .kind = FieldKind::yes_no,
     .flag_or_int = &settings.depth_hole_full, .true_word = "Full", .false_word = "Tip"},
    {.row = 16, .prompt = "Enter Depth to DIA. ratio to set Peck_Drill operation ('?' if N/A): ", .kind = FieldKind::real,
     .real = &settings.peck_ratio},
};

// Takes the length from the array's type, so the count passed to run_form follows the table by
// itself.
template <size_t count> constexpr int field_count(const SettingsField (&)[count]) { return static_cast<int>(count); }

void draw_field(const SettingsField& field) {
  write_clear(field.row, 0, std::string(field.prompt) + field_text(field), normal_attr);
}

// The layer list cannot be edited while the job plan's layer definition decides the layers.
bool display_only(const SettingsField& field) {
  return field.kind == FieldKind::layer_list && settings.use_jobplan_layers == 1;
}

// Other results, such as those of F1 or PgDn, do not end the field; edit_field then calls the
// editor again with the same text and cursor.
bool ends_field(int result) {
  return result == edit_cancelled || result == edit_enter_at_start || result == edit_enter || result == key_up ||
         result == key_down;
}

// Edits one field behind its prompt; returns key_esc (nothing stored), key_up or key_down (the
// value stored and shown).
int edit_field(const SettingsField& field) {
  const std::string prompt = field.prompt;
  const int column = static_cast<int>(prompt.size());
  const int space = last_col - column;
  write_clear(field.row, 0, prompt, normal_attr);
  std::string text = field_text(field);
  // A value longer than the space behind the prompt (a long layer list) is edited in a
  // scrolling window instead of being cut, so that leaving the field with Enter keeps it.
  const int text_length = static_cast<int>(text.size());
  // The layer prompt is 54 characters long, which leaves 79 - 54 = 25 columns. A 10-character list
  // may grow to 25 and is edited unframed; a 40-character list keeps a limit of 40 and scrolls in
  // a window 25 wide.
  const int max_length = std::max(space, text_length);
  const int display_width = text_length > space ? space : unframed;
  int cursor = 0;
  int result = edit_cancelled;
  do {
    result = edit_line(field.row, column, text, max_length, display_width, field_mode, cursor);
  } while (!ends_field(result));
  if (result == edit_cancelled) return key_esc;
  // Storing comes before drawing because the stored value can differ from the typed one, and the
  // line must show what was kept.
  store_field(field, text);
  draw_field(field);
  // Both Enter results count as Down, so the caller has to handle just three keys.
  return result == key_up ? key_up : key_down;
}

// Returns only on Esc. The first field is edited without a display_only check, so a table must not
// begin with a field that can be display-only.
void run_form(const char* title, const SettingsField* fields, int count) {
  clear_from(0, 0);
  clear_row(title_row, 0, highlight_attr);
  write_centred(title_row, title, highlight_attr);
  write_centred(hint_row, "Press <ESC> when ready to leave", highlight_attr);
  for (int i = 0; i < count; ++i) draw_field(fields[i]);
  int current = 0;
  for (;;) {
    const int key = edit_field(fields[current]);
    if (key == key_esc) return;
    // Stepping back is done by adding count - 1, which avoids a negative remainder: with 12
    // fields, Up from field 0 gives (0 + 11) % 12 = 11.
    const int step = key == key_up ? count - 1 : 1;
    current = (current + step) % count;
    // A display-only field is passed in the direction of the walk.
    while (display_only(fields[current])) {
      // The test is made after the previous field was stored, so a new answer about the job plan
      // layers takes effect at once. With Yes, Down from field 0 passes field 1 and stops at field
      // 2; with No, field 1 is edited. The loop ends because the layer list is the only field it
      // can skip.
      draw_field(fields[current]);
      current = (current + step) % count;
    }
  }
}

} // namespace

void edit_misc_settings() {
  run_form("Edit Miscellaneous Settings", misc_fields, field_count(misc_fields));
  // The slot count depends on the 3-D choice (100 with it, 50 without), so it is derived again
  // after the form. This also happens when the user leaves with Esc, because the choice may
  // already have been stored.
  settings.tool_slot_count = tool_slot_count_for(settings.use_3d_shape);
  clear_from(0, 0);
}

// None of these fields has a value derived from it, so clearing the form is all that is left to do
// afterwards.
void edit_hole_settings() {
  run_form("Edit Hole Settings", hole_fields, field_count(hole_fields));
  clear_from(0, 0);
}

} // namespace translator
