// The chain file "camchain.bat": one line that a calling DOS batch file runs to hand the chosen
// drawing to another translator and start this one again.
#pragma once

#include <string>

namespace translator {

constexpr const char* chain_file_name = "camchain.bat";

/// Writes "camchain.bat" in the current directory with the line "batch name full_path" and ends
/// the program with exit code 3; returns only when the file could not be written (after
/// "Cannot open chain file" in interactive runs), or when a word of the line holds a character
/// a command line would act on (a message naming it), leaving no such file behind.
void write_chain_file(const std::string& batch, const std::string& name, const std::string& full_path);

} // namespace translator
