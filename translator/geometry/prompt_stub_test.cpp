// Stand-in for the shell's file-name prompt in the geometry tests: hands out a scripted answer.
#include <string>

#include "translator/import/jobplan_fixture_test.h"

namespace translator {
namespace testing {
PromptScript prompt_script;
}

int prompt_file_name(int, int, std::string& path, const char*, const char*, int) {
  testing::prompt_script.proposed = path;
  if (!(testing::prompt_script.result & 1)) path = testing::prompt_script.answer;
  return testing::prompt_script.result;
}

} // namespace translator
