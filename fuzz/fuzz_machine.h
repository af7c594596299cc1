// The machine every fuzz target runs on: one fake machine for the whole process (memory screen,
// a temporary folder as drive C:), the input put there as a file, and a supply of Enter keys
// for any message that waits for one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/testing/fake_machine.h"

namespace fuzz {

/// The process's fake machine, made on first use, with the collecting reporter installed for
/// the lower layers: nothing shown, nothing waited for, every file-name question cancelled,
/// and a fatal end thrown as FatalEnd (an input must never lead there: uncaught, it stops the
/// process).
plat::testing::FakeMachine& fuzz_machine();

/// Starts one run: Enter keys queued (then the input ends, which throws InputEnded), console
/// output and open files of the last run forgotten.
void begin_run();
/// Ends one run: files a reader left open are closed.
void end_run();

/// Writes bytes as the host file `relative` of drive C:.
void put_file(const std::string& relative, const uint8_t* data, size_t size);

/// Stops the process with a message on standard error, for an invariant that does not hold:
/// the fuzzer keeps the input that did it.
[[noreturn]] void invariant_failed(const std::string& what);

} // namespace fuzz
