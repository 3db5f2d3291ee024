#pragma once
/// Input written down ahead of time: a small text format of timed events that the player's `--input`
/// option and tests replay frame by frame.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input/Input.h"

namespace quillon::engine {

/// One line a event: the frame it arrives in (1 is the first frame), a command, and its arguments,
/// separated by spaces. Blank lines and lines starting with `#` are skipped. Positions are pixels from
/// the bottom left of the screen; key names are those of KeyCode ("Space", "A", "Mouse0").
///
///     10 key-down Space          10 key-up Space       12 key Return     (down, and up a frame later)
///     20 mouse-move 100 200      20 mouse-down 0 100 200                 21 mouse-up 0 100 200
///     30 click 100 200           (left button down at the point, up a frame later)
///     40 scroll 0 -1
///     50 touch-begin 0 100 200   51 touch-move 0 120 200   52 touch-end 0 120 200   53 touch-cancel 1 5 5
///     60 tap 0 100 200           (a touch that ends a frame later)
///     70 text 你好 world           (the rest of the line, typed)
///
/// Lines may come in any order; events of one frame keep their order in the file.
struct TimedInputEvent {
  int64_t frame = 0;
  InputEvent event;
};

class InputScript {
 public:
  /// Reads a script; a line that does not parse throws FormatError naming the source and line.
  static InputScript Parse(std::string_view text, std::string_view sourceName = "input");
  /// Reads a script file; throws IOError when it cannot be read.
  static InputScript Load(const std::string& path);

  const std::vector<TimedInputEvent>& Events() const { return events_; }
  /// Feeds the events to Input as their frames begin, from now until the script ends or Stop is called.
  void Play();
  void Stop();

 private:
  class Player;
  std::vector<TimedInputEvent> events_;
  Ref<Object> player_;
};

}  // namespace quillon::engine
