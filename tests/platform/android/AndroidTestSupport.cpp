/*
 * Sets up and tears down the Android fixture: a scratch folder named after the running test, an
 * activity launched over it, and a scene object whose MessageSink collects messages.
 * MessagesAfterFrame steps the loop once and hands over what the sink holds.
 */
#include "AndroidTestSupport.h"

#include <fstream>

namespace quillon::android::testing {

const TypeInfo& MessageSink::StaticType() {
  static const TypeInfo type = ClassBuilder<MessageSink, engine::Behaviour>("Test.MessageSink")
                                   .Method("ReceiveMessageFromLocal", &MessageSink::ReceiveMessageFromLocal)
                                   .Build();
  return type;
}

AndroidTest::AndroidTest() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  root = std::filesystem::temp_directory_path() /
         (std::string("quillon-android-") + test->test_suite_name() + "-" + test->name());
  // Clears what an interrupted run of the same test may have left behind.
  std::filesystem::remove_all(root);
  package = root / "package";
  data = root / "data";
  std::filesystem::create_directories(package);
  std::filesystem::create_directories(data);
  activity = QuillonActivity::Launch({package, data, {}});
  sink = engine::GameObject::Create("SDKMessageCenter")->AddComponent<MessageSink>();
}

AndroidTest::~AndroidTest() {
  // The activity is finished while the engine loop still exists, and the folders go last.
  QuillonActivity::Finish();
  loop.reset();
  std::filesystem::remove_all(root);
}

void AndroidTest::AddPackageFile(const std::string& path, std::string_view content) {
  const std::filesystem::path file = package / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

std::vector<std::string> AndroidTest::MessagesAfterFrame() {
  loop->Step(0.02f);
  // Empties the sink, so the next call returns only newer messages.
  return std::exchange(sink->received, {});
}

}  // namespace quillon::android::testing
