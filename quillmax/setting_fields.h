// Single conversion settings given on the command line (--set FIELD=VALUE), by the names of the
// settings record's fields. A real value "?" means not applicable.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "translator/core/conversion_settings.h"

namespace quillmax {

/// Whether FIELD names a setting and VALUE is valid for it; the reason in `error` when not.
bool check_setting(const std::string& field, const std::string& value, std::string& error);
/// Stores the settings (checked before) in the record, in order.
void apply_settings(const std::vector<std::pair<std::string, std::string>>& sets,
                    translator::ConversionSettings& settings);
/// The field names, separated by ", ", wrapped for the help text.
std::string setting_field_list();

} // namespace quillmax
