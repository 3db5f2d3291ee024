#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/Shell.h"

namespace {

namespace fs = std::filesystem;

using quillon::testing::Outcome;
using quillon::testing::Shell;

// A short soak of the sample: the game is reconnected, its scene reloaded and the runtime rebooted on
// the soak's schedule, and every round plays on without a script error. The long run that judges memory
// is `./dev soak`.
TEST(Soak, TheSampleSurvivesReconnectsSceneReloadsAndReboots) {
  const fs::path work = fs::temp_directory_path() / ("e2e-soak-" + std::to_string(getpid()));
  const fs::path build = fs::path(QUILLON_PLAYER).parent_path().parent_path();
  const Outcome run = Shell("python3 " + std::string(QUILLON_SOURCE) + "/tools/soak.py --build " +
                            build.string() + " --work " + work.string() +
                            " --frames 2600 --reboot-every 500 --scene-every 200 --reconnect-every 70");
  fs::remove_all(work);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Says("soak: 5 reboots, 5 counted by the game")) << run.output;
}

}  // namespace
