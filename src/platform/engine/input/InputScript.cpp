#include "platform/engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "base/Error.h"
#include "base/Text.h"

namespace quillon::engine {

namespace {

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

template <class T>
bool Number(std::string_view text, T& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

/// Feeds the script's events into Input as their frames begin.
class InputScript::Player final : public Object {
 public:
  explicit Player(std::vector<TimedInputEvent> events) : events_(std::move(events)) {}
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
  for (std::string_view rest = text; !rest.empty() || lineNumber == 0;) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0].starts_with("#")) {
      if (rest.empty()) break;
      continue;
    }
    auto fail = [&](std::string_view why) -> void {
      throw FormatError(Format("{0}:{1}: {2}", std::string(sourceName), lineNumber, std::string(why)));
    };
    TimedInputEvent timed;
    if (!Number(words[0], timed.frame) || timed.frame < 1)
      fail("a line starts with its frame number, from 1");
    if (words.size() < 2) fail("a command follows the frame number");
    const std::string_view command = words[1];
    auto argument = [&](size_t index) -> std::string_view {
      if (index + 2 >= words.size()) fail(Format("'{0}' needs more arguments", std::string(command)));
      return words[index + 2];
    };
    auto number = [&](size_t index) {
      float value = 0;
      if (!Number(argument(index), value))
        fail(Format("'{0}' is not a number", std::string(argument(index))));
      return value;
    };
    auto integer = [&](size_t index) {
      int32_t value = 0;
      if (!Number(argument(index), value))
        fail(Format("'{0}' is not a whole number", std::string(argument(index))));
      return value;
    };
    auto key = [&](size_t index) {
      auto code = KeyCodes::Parse(argument(index));
      if (!code) fail(Format("'{0}' is not a key name", std::string(argument(index))));
      return *code;
    };
    auto add = [&](InputEvent::Type type, int64_t frame) {
      TimedInputEvent copy = timed;
      copy.frame = frame;
      copy.event.type = type;
      script.events_.push_back(copy);
    };
    InputEvent& event = timed.event;
    using T = InputEvent::Type;
    if (command == "key-down" || command == "key-up" || command == "key") {
      event.key = key(0);
      if (command == "key") {
        add(T::KeyDown, timed.frame);
        add(T::KeyUp, timed.frame + 1);
      } else {
        add(command == "key-down" ? T::KeyDown : T::KeyUp, timed.frame);
      }
    } else if (command == "mouse-move") {
      event.position = Vector2(number(0), number(1));
      add(T::MouseMove, timed.frame);
    } else if (command == "mouse-down" || command == "mouse-up") {
      event.button = integer(0);
      if (event.button < 0 || event.button > 6) fail("mouse buttons are 0 to 6");
      event.position = Vector2(number(1), number(2));
      add(command == "mouse-down" ? T::MouseDown : T::MouseUp, timed.frame);
    } else if (command == "click") {
      event.position = Vector2(number(0), number(1));
      add(T::MouseDown, timed.frame);
      add(T::MouseUp, timed.frame + 1);
    } else if (command == "scroll") {
      event.delta = Vector2(number(0), number(1));
      add(T::Scroll, timed.frame);
    } else if (command == "touch-begin" || command == "touch-move" || command == "touch-end" ||
               command == "touch-cancel" || command == "tap") {
      event.fingerId = integer(0);
      event.position = Vector2(number(1), number(2));
      if (command == "tap") {
        add(T::TouchBegin, timed.frame);
        add(T::TouchEnd, timed.frame + 1);
      } else {
        add(command == "touch-begin"  ? T::TouchBegin
            : command == "touch-move" ? T::TouchMove
            : command == "touch-end"  ? T::TouchEnd
                                      : T::TouchCancel,
            timed.frame);
      }
    } else if (command == "text") {
      const size_t at = line.find("text") + 4;
      event.text = std::string(Trim(line.substr(at)));
      add(T::Text, timed.frame);
    } else {
      fail(Format("unknown command '{0}'", std::string(command)));
    }
    if (rest.empty()) break;
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const TimedInputEvent& a, const TimedInputEvent& b) { return a.frame < b.frame; });
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw IOError(Format("cannot read the input script '{0}'", path));
  std::stringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path);
}

void InputScript::Play() {
  Stop();
  auto player = MakeRef<Player>(events_);
  Input::AddFeeder(Delegate<void(int64_t)>::Bind(player, &Player::Feed));
  player_ = player;
}

void InputScript::Stop() {
  if (auto player = player_.As<Player>())
    Input::RemoveFeeder(Delegate<void(int64_t)>::Bind(player, &Player::Feed));
  player_ = nullptr;
}

}  // namespace quillon::engine
