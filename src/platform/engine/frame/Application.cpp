/*
 * Answers from the current EngineLoop, fetched anew on each call; with no loop the questions about
 * playing and quitting give false and Quit does nothing.
 */
#include "platform/engine/frame/Application.h"

#include "platform/engine/frame/EngineLoop.h"

namespace quillon::engine::Application {

bool IsPlaying() {
  EngineLoop* loop = EngineLoop::TryCurrent();
  return loop != nullptr && !loop->HasQuit();
}

bool IsEditor() { return false; }

void Quit() {
  if (EngineLoop* loop = EngineLoop::TryCurrent()) loop->RequestQuit();
}

bool IsQuitRequested() {
  EngineLoop* loop = EngineLoop::TryCurrent();
  return loop != nullptr && loop->IsQuitRequested();
}

}  // namespace quillon::engine::Application
