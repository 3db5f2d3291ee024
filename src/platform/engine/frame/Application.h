#pragma once
/// Facts about the running application and the request to quit it.

namespace quillon::engine::Application {

/// True while an engine loop runs and has not quit.
bool IsPlaying();
/// Always false: this engine has no editor.
bool IsEditor();
/// Asks the loop to quit at the end of the current frame: every behaviour hears OnApplicationQuit,
/// then every object is destroyed. Asking again does nothing.
void Quit();
bool IsQuitRequested();

}  // namespace quillon::engine::Application
