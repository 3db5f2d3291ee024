#pragma once
// A running engine loop, a launched Java side over a scratch package folder, and the scene object that
// takes the Java side's messages.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/QuillonActivity.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::android::testing {

/// Stands where the script host's message component stands, and keeps what arrives.
class MessageSink : public Extends<MessageSink, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();
  void ReceiveMessageFromLocal(std::string message) { received.push_back(std::move(message)); }
  std::vector<std::string> received;
};

class AndroidTest : public ::testing::Test {
 protected:
  AndroidTest();
  ~AndroidTest() override;

  /// Writes a file of the package, creating its folders.
  void AddPackageFile(const std::string& path, std::string_view content);
  /// The messages the scripts got once the next frame ran.
  std::vector<std::string> MessagesAfterFrame();

  std::filesystem::path root;
  std::filesystem::path package;
  std::filesystem::path data;
  std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();
  Ref<QuillonActivity> activity;
  Ref<MessageSink> sink;
};

}  // namespace quillon::android::testing
