/*
 * Turns a text script into timed input events and replays them through Input. Parse reads line by
 * line, a frame number followed by a command, and AddEvents expands each command into one or two
 * events, which are then sorted by frame. Play registers a Player as a feeder, and its Feed
 * injects the events of each frame as that frame begins. A malformed line throws FormatError and
 * no script is returned.
 */
#include "platform/engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "base/Error.h"
#include "base/Text.h"

namespace quillon::engine {

namespace {

// The words are views into `line`, so they are valid only as long as its text. Runs of blanks
// count as one separator, and trailing blanks add no empty word.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// Accepts the text only when the number uses all of it: "12" passes, while "12x", "+5" and an
// empty text fail.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

/// One line of a script past its frame number: the command, its arguments, and errors that name the
/// source and the line.
class CommandLine {
 public:
  // Keeps a reference to `words` and views of the text, so it must not outlive the line being
  // parsed.
  CommandLine(std::string_view line, const std::vector<std::string_view>& words, std::string_view source,
              size_t number)
      : line_(line), words_(words), source_(source), number_(number) {}

  [[noreturn]] void Fail(std::string_view why) const {
    throw FormatError(Format("{0}:{1}: {2}", std::string(source_), number_, std::string(why)));
  }
  std::string_view Text() const { return line_; }
  // Needs at least two words. Parse makes sure of that before AddEvents runs, and Fail itself does
  // not use the command, so it also works for a shorter line.
  std::string_view Command() const { return words_[1]; }
  std::string_view Argument(size_t index) const {
    // Arguments start after the frame and the command. In "5 mouse-down 0 100 200" argument 0 is
    // "0" and argument 2 is "200"; argument 3 would need a sixth word and fails.
    if (index + 2 >= words_.size()) Fail(Format("'{0}' needs more arguments", std::string(Command())));
    return words_[index + 2];
  }
  float Number(size_t index) const {
    float value = 0;
    if (!ParseNumber(Argument(index), value))
      Fail(Format("'{0}' is not a number", std::string(Argument(index))));
    return value;
  }
  int32_t Integer(size_t index) const {
    int32_t value = 0;
    if (!ParseNumber(Argument(index), value))
      Fail(Format("'{0}' is not a whole number", std::string(Argument(index))));
    return value;
  }
  KeyCode Key(size_t index) const {
    const std::optional<KeyCode> code = KeyCodes::Parse(Argument(index));
    if (!code) Fail(Format("'{0}' is not a key name", std::string(Argument(index))));
    return *code;
  }

 private:
  std::string_view line_;
  const std::vector<std::string_view>& words_;
  std::string_view source_;
  size_t number_;
};

/// The events one command stands for, from `frame` on: a press and a release take two frames.
void AddEvents(const CommandLine& line, int64_t frame, std::vector<TimedInputEvent>& events) {
  InputEvent event;
  // Stores a copy of the shared event with a new type, so a press and its release carry the same
  // key, position or finger.
  const auto add = [&](InputEvent::Type type, int64_t at) {
    event.type = type;
    events.push_back({at, event});
  };
  using T = InputEvent::Type;
  const std::string_view command = line.Command();
  if (command == "key-down" || command == "key-up" || command == "key") {
    event.key = line.Key(0);
    if (command == "key") {
      add(T::KeyDown, frame);
      add(T::KeyUp, frame + 1);
    } else {
      add(command == "key-down" ? T::KeyDown : T::KeyUp, frame);
    }
  } else if (command == "mouse-move") {
    event.position = Vector2(line.Number(0), line.Number(1));
    add(T::MouseMove, frame);
  } else if (command == "mouse-down" || command == "mouse-up") {
    event.button = line.Integer(0);
    if (event.button < 0 || event.button > 6) line.Fail("mouse buttons are 0 to 6");
    event.position = Vector2(line.Number(1), line.Number(2));
    add(command == "mouse-down" ? T::MouseDown : T::MouseUp, frame);
  } else if (command == "click") {
    event.position = Vector2(line.Number(0), line.Number(1));
    add(T::MouseDown, frame);
    add(T::MouseUp, frame + 1);
  } else if (command == "scroll") {
    event.delta = Vector2(line.Number(0), line.Number(1));
    add(T::Scroll, frame);
  } else if (command == "touch-begin" || command == "touch-move" || command == "touch-end" ||
             command == "touch-cancel" || command == "tap") {
    event.fingerId = line.Integer(0);
    event.position = Vector2(line.Number(1), line.Number(2));
    if (command == "tap") {
      add(T::TouchBegin, frame);
      add(T::TouchEnd, frame + 1);
    } else {
      add(command == "touch-begin"  ? T::TouchBegin
          : command == "touch-move" ? T::TouchMove
          : command == "touch-end"  ? T::TouchEnd
                                    : T::TouchCancel,
          frame);
    }
  } else if (command == "text") {
    // The word before the command is a number, so the first "text" in the line is the command
    // itself. Taking the rest of the line instead of the words keeps inner blanks: "3 text a  b"
    // types both spaces.
    const size_t at = line.Text().find("text") + 4;
    event.text = std::string(Trim(line.Text().substr(at)));
    add(T::Text, frame);
  } else {
    line.Fail(Format("unknown command '{0}'", std::string(command)));
  }
}

}  // namespace

/// Feeds the script's events into Input as their frames begin.
class InputScript::Player final : public Object {
 public:
  explicit Player(std::vector<TimedInputEvent> events) : events_(std::move(events)) {}
  // Relies on the events being sorted by frame. Events of frames already past are skipped, not
  // injected late: a script first fed at frame 10 loses those of frames 1 to 9. `next_` only moves
  // forward, so each event is injected at most once.
  void Feed(int64_t frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
      if (events_[next_].frame == frame) Input::Inject(events_[next_].event);
      ++next_;
    }
  }

 private:
  std::vector<TimedInputEvent> events_;
  size_t next_ = 0;
};

InputScript InputScript::Parse(std::string_view text, std::string_view sourceName) {
  InputScript script;
  size_t lineNumber = 0;
  // The second condition lets an empty text through once, and it ends as a script without events.
  // Blank and comment lines still count, so error messages give the line number in the source.
  for (std::string_view rest = text; !rest.empty() || lineNumber == 0;) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++lineNumber;
    // Lines ending in CR LF would otherwise keep the CR as part of their last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0].starts_with("#")) {
      if (rest.empty()) break;
      continue;
    }
    const CommandLine command(line, words, sourceName, lineNumber);
    int64_t frame = 0;
    if (!ParseNumber(words[0], frame) || frame < 1)
      command.Fail("a line starts with its frame number, from 1");
    if (words.size() < 2) command.Fail("a command follows the frame number");
    AddEvents(command, frame, script.events_);
    if (rest.empty()) break;
  }
  // Needed because a command can reach into the next frame: "5 click 1 1" adds a release at frame
  // 6, behind which a later line for frame 5 may follow. Being stable, the sort keeps script order
  // within a frame.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const TimedInputEvent& a, const TimedInputEvent& b) { return a.frame < b.frame; });
  return script;
}

// The text lives only for the Parse call; that is enough, as the events own their strings. The
// path serves as the source name in errors.
InputScript InputScript::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw IOError(Format("cannot read the input script '{0}'", path));
  std::stringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path);
}

// Stops an earlier run first, so the events are not fed twice. The player gets its own copy of the
// events and starts at the first, which lets a script be played again.
void InputScript::Play() {
  Stop();
  auto player = MakeRef<Player>(events_);
  Input::AddFeeder(Delegate<void(int64_t)>::Bind(player, &Player::Feed));
  player_ = player;
}

// The delegate is bound anew and removed by equality, so it must name the same player and method
// as in Play. With nothing playing this has no effect.
void InputScript::Stop() {
  if (auto player = player_.As<Player>())
    Input::RemoveFeeder(Delegate<void(int64_t)>::Bind(player, &Player::Feed));
  player_ = nullptr;
}

}  // namespace quillon::engine
