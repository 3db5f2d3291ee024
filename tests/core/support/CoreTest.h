#pragma once
/// A fresh headless engine per test, with the loop's process-wide state reset around it and log messages
/// captured instead of printed.

#include <gtest/gtest.h>

#include <memory>

#include "core/loop/GameLoop.h"
#include "core/loop/GameLoopBehaviour.h"
#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/GameObject.h"
#include "support/LogCapture.h"

namespace quillon::testing {

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() { ResetProcessState(); }
  ~CoreTest() override {
    engine_.reset();  // destroys every object, the loop's component and with it the loop
    ResetProcessState();
  }

  /// One engine frame of `seconds`.
  void Step(float seconds = 0.016f) { engine_->Step(seconds); }
  engine::EngineLoop& Engine() { return *engine_; }

  /// The loop, driven by its component as at start-up.
  Ref<GameLoop> Loop() {
    GameLoopBehaviour::Init();
    return GameLoop::Instance();
  }

  LogCapture log;

 private:
  static void ResetProcessState() {
    if (Ref<GameLoop> loop = GameLoop::Instance()) loop->Destroy();
    AsyncTaskManager::Clear();
    TaskManager::ClearInstance();
  }

  std::unique_ptr<engine::EngineLoop> engine_ = std::make_unique<engine::EngineLoop>();
};

}  // namespace quillon::testing
