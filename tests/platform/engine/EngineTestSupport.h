#pragma once
// Shared fixtures: a running engine loop, a log handler that keeps what it receives, and a behaviour that
// writes each hook it hears into a journal.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/frame/Application.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/log/Debug.h"

namespace quillon::engine::testing {

/// Keeps every message, from any thread.
class CapturingLogHandler final : public ILogHandler {
 public:
  struct Entry {
    LogType type;
    std::string text;
  };
  void LogFormat(LogType type, const Ref<Object>&, std::string_view message) override {
    std::lock_guard lock(mutex_);
    entries_.push_back({type, std::string(message)});
  }
  void LogException(const std::exception& error, const Ref<Object>&) override {
    std::lock_guard lock(mutex_);
    entries_.push_back({LogType::Exception, error.what()});
  }
  std::vector<Entry> Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  size_t Count(LogType type) const {
    size_t count = 0;
    for (const auto& entry : Entries()) count += entry.type == type ? 1 : 0;
    return count;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

/// Writes "label.Hook" for each hook into the shared journal; the callbacks let a test act inside hooks.
class Probe : public Extends<Probe, Behaviour> {
 public:
  static const TypeInfo& StaticType();
  static std::vector<std::string>& Journal();

  std::string label = "probe";
  std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onDestroy;
  int pings = 0;

  void Awake() override { Hear("Awake", onAwake); }
  void OnEnable() override { Hear("OnEnable", onEnable); }
  void Start() override { Hear("Start", onStart); }
  void Update() override { Hear("Update", onUpdate); }
  void OnDisable() override { Hear("OnDisable", nullptr); }
  void OnDestroy() override { Hear("OnDestroy", onDestroy); }
  void OnApplicationQuit() override { Hear("OnApplicationQuit", nullptr); }
  void Ping() {
    ++pings;
    Journal().push_back(label + ".Ping");
  }
  void Tell(std::string text) { Journal().push_back(label + ".Tell " + text); }

 private:
  void Hear(const char* hook, const std::function<void(Probe&)>& then) {
    Journal().push_back(label + "." + hook);
    if (then) then(*this);
  }
};

/// A fresh loop per test, with log messages captured instead of printed.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    Probe::Journal().clear();
    Debug::SetLogHandler(log);
  }
  ~EngineTest() override {
    loop.reset();
    Debug::SetLogHandler(nullptr);
  }

  Ref<Probe> AddProbe(const Ref<GameObject>& object, std::string label) {
    // Made apart and attached, so that the label is in place before Awake runs.
    auto probe = MakeRef<Probe>();
    probe->label = std::move(label);
    return object->AttachComponent(probe).As<Probe>();
  }

  std::vector<std::string> TakeJournal() { return std::exchange(Probe::Journal(), {}); }

  Ref<CapturingLogHandler> log = MakeRef<CapturingLogHandler>();
  std::unique_ptr<EngineLoop> loop = std::make_unique<EngineLoop>();
};

}  // namespace quillon::engine::testing
