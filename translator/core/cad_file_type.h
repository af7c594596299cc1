// The CAD file type the translator converts to and from: its name in messages and prompts, and
// its file extension.
#pragma once

namespace translator {

constexpr const char* cad_type_name = "KALDEX";
constexpr const char* cad_extension = ".cam";

} // namespace translator
