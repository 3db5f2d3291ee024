#pragma once
// A fresh headless engine, update loop and scratch writable folder per test, with the configuration's
// process-wide state put back to its start values around it, and the scripts' events recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/support/CoreTest.h"
#include "platform/lua/State.h"

namespace quillon::testing {

class RuntimeTest : public CoreTest {
 protected:
  RuntimeTest();
  ~RuntimeTest() override;

  /// The scratch folder: the device's persistent folder, with "package" as its streaming assets.
  const std::string& Root() const { return root_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  /// Writes a file below the scratch folder, making its parents; gives its path.
  std::string Write(const std::string& relative, std::string_view bytes) const;
  static std::string Read(const std::string& path);
  /// A shell command's standard output; fails the test when it exits non-zero.
  static std::string Shell(const std::string& command);

  /// A Lua state whose event function records every script event as "name|arg|arg".
  lua::State& Scripts();
  std::vector<std::string> Events();

 private:
  static void ResetConfiguration();

  std::string root_;
  std::unique_ptr<lua::State> scripts_;
};

}  // namespace quillon::testing
