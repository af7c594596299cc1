// The module in a host that has no platform layer of its own and exports nothing: it runs on
// its own memory-only default machine.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <vector>

#include "helpermodule/ioaux.h"
#include "helpermodule/param_block.h"
#include "helpermodule/testing/loaded_module.h"
#include "platform/machine.h"

namespace {

constexpr const char* machine_symbol = "_ZN4plat7machineEv"; // plat::machine()

TEST(ForeignHost, ModuleRunsOnItsOwnDefaultMachine) {
  ASSERT_EQ(dlsym(RTLD_DEFAULT, machine_symbol), nullptr) << "this host must not have a machine";
  const ioaux::testing::LoadedModule module = ioaux::testing::load_fresh_module();
  ASSERT_NE(module.dispatcher, nullptr);

  std::vector<uint8_t> init = ioaux::make_block(ioaux::service_mouse_init, {7});
  ioaux::testing::call(module, init);
  EXPECT_EQ(ioaux::block_word(init, 1), 0); // the default machine has no mouse

  std::vector<uint8_t> write = ioaux::make_write_string_block(0x70, "AB", 10, 5);
  ioaux::testing::call(module, write);

  auto machine = reinterpret_cast<plat::Machine& (*)()>(dlsym(module.handle, machine_symbol));
  ASSERT_NE(machine, nullptr);
  const plat::Machine& m = machine();
  EXPECT_EQ(m.screen.cells[5 * plat::screen_cols + 10].ch, 'A');
  EXPECT_EQ(m.screen.cells[5 * plat::screen_cols + 11].ch, 'B');
  EXPECT_EQ(m.screen.cells[5 * plat::screen_cols + 11].attr, 0x70);
  EXPECT_TRUE(m.clock.real);
  EXPECT_EQ(m.terminal, nullptr);
}

} // namespace
