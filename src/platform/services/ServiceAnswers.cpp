/*
 * Holds the one set of answers and the one set of request counters that the services share, and
 * fills the answers from JSON. Loading goes from file to text to a parsed root, then through a
 * SectionReader for each section, which overwrites the fields it finds in a working copy.
 * ResetServices puts both sets and the player's sign-in state back to the start.
 */
#include "platform/services/ServiceAnswers.h"

#include <array>
#include <utility>

#include "base/Error.h"
#include "base/Files.h"
#include "platform/engine/json/JsonError.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/services/AuthService.h"
#include "platform/services/GamesService.h"

namespace quillon::services {

namespace {

using engine::JsonError;
using engine::JsonValue;

/// Reads the fields of one section, naming "file: section.field" in its errors.
class SectionReader {
 public:
  // A missing section leaves value_ null, which turns each Read into a no-op. The reader keeps
  // views and a pointer instead of copies, so the root and the text behind both names must outlive
  // it.
  SectionReader(const JsonValue& root, std::string_view file, std::string_view section)
      : file_(file), section_(section) {
    const JsonValue* found = root.Find(section);
    // Fail builds its message from file_ and section_, which the initialiser list has already set.
    if (found != nullptr && !found->IsObject()) Fail("", "an object");
    value_ = found;
  }

  // The type of out picks the overload and with it the JSON kind demanded: rewardAmount is a
  // double and accepts any number, while paidMicros is an int64_t and needs a whole one.
  void Read(std::string_view field, bool& out) const {
    if (const JsonValue* value = Expect(field, &JsonValue::IsBool, "true or false")) out = value->AsBool();
  }
  void Read(std::string_view field, std::string& out) const {
    if (const JsonValue* value = Expect(field, &JsonValue::IsString, "a text")) out = value->AsString();
  }
  void Read(std::string_view field, double& out) const {
    if (const JsonValue* value = Expect(field, &JsonValue::IsNumber, "a number")) out = value->AsDouble();
  }
  void Read(std::string_view field, int64_t& out) const {
    if (const JsonValue* value = Expect(field, &JsonValue::IsIntegral, "a whole number"))
      out = value->AsInt64();
  }
  template <class E, size_t N>
  void Read(std::string_view field, E& out,
            const std::array<std::pair<std::string_view, E>, N>& names) const {
    // Names must match exactly. A value that is not a string matches none of them and ends in the
    // same error as an unknown name, which lists the choices, as in: expected one of "rewarded"
    // "closed" "failed".
    const JsonValue* value = Field(field);
    if (value == nullptr) return;
    for (const auto& [name, outcome] : names) {
      if (value->IsString() && value->AsString() == name) {
        out = outcome;
        return;
      }
    }
    std::string expected = "one of";
    for (const auto& entry : names) expected += " \"" + std::string(entry.first) + "\"";
    Fail(field, expected);
  }

 private:
  const JsonValue* Field(std::string_view field) const { return value_ ? value_->Find(field) : nullptr; }

  /// The field when present; throws when it is of another kind.
  const JsonValue* Expect(std::string_view field, bool (JsonValue::*isKind)() const noexcept,
                          std::string_view expected) const {
    const JsonValue* value = Field(field);
    if (value != nullptr && !(value->*isKind)()) Fail(field, expected);
    return value;
  }

  // An empty field means the section itself is wrong. With a file called a.json, a bad field reads
  // "a.json: ads.ready: expected true or false" and a bad section "a.json: ads: expected an
  // object".
  [[noreturn]] void Fail(std::string_view field, std::string_view expected) const {
    std::string path(section_);
    if (!field.empty()) path += "." + std::string(field);
    throw JsonError(std::string(file_) + ": " + path + ": expected " + std::string(expected));
  }

  std::string_view file_;
  std::string_view section_;
  const JsonValue* value_ = nullptr;
};

// These are the spellings a settings file may use. A new outcome needs its entry here and a higher
// array size, or files cannot name it.
constexpr std::array<std::pair<std::string_view, TaskOutcome>, 4> kTaskOutcomes{{
    {"success", TaskOutcome::Success},
    {"cancelled", TaskOutcome::Cancelled},
    {"faulted", TaskOutcome::Faulted},
    {"absent", TaskOutcome::Absent},
}};

constexpr std::array<std::pair<std::string_view, ShowOutcome>, 3> kShowOutcomes{{
    {"rewarded", ShowOutcome::Rewarded},
    {"closed", ShowOutcome::Closed},
    {"failed", ShowOutcome::Failed},
}};

}  // namespace

ServiceAnswers& Answers() {
  // Built on the first call, so the answers exist however early they are asked for.
  static ServiceAnswers answers;
  return answers;
}

ServiceRequests& Requests() {
  static ServiceRequests requests;
  return requests;
}

void ResetServices() {
  Answers() = ServiceAnswers{};
  Requests() = ServiceRequests{};
  AuthService::SignOut();
  // Cleared once more because SignOut runs after the counters were reset; a fresh run thus starts
  // with no sign-outs.
  Requests().signOuts = 0;
  GamesService::Reset();
}

void LoadAnswers(const std::filesystem::path& file) {
  std::optional<std::string> text = ReadFile(file);
  if (!text) throw IOError("cannot read the service settings " + file.string());
  // The temporary name lives until this call returns, which covers the views that the section
  // readers keep.
  LoadAnswersFromText(*text, file.string());
}

void LoadAnswersFromText(std::string_view text, std::string_view fileName) {
  const JsonValue root = engine::ParseJson(text, fileName);
  if (!root.IsObject()) throw JsonError(std::string(fileName) + ": expected an object");
  // Starting from the current answers lets files build on each other: if one sets ads.loads to
  // false and the next holds just a token section, ad loads still fail.
  ServiceAnswers answers = Answers();  // applied only when the whole file reads

  // Names are looked up from this side, so a section or field that is not asked for here has no
  // effect and raises no error. A new answer needs its own Read line.
  const SectionReader signIn(root, fileName, "signIn");
  signIn.Read("succeeds", answers.signIn.succeeds);
  signIn.Read("authCode", answers.signIn.authCode);

  const SectionReader credential(root, fileName, "credential");
  credential.Read("outcome", answers.credential.outcome, kTaskOutcomes);
  credential.Read("error", answers.credential.error);
  credential.Read("displayName", answers.credential.displayName);
  credential.Read("userId", answers.credential.userId);

  const SectionReader token(root, fileName, "token");
  token.Read("outcome", answers.token.outcome, kTaskOutcomes);
  token.Read("error", answers.token.error);
  token.Read("token", answers.token.token);

  const SectionReader ads(root, fileName, "ads");
  ads.Read("ready", answers.ads.ready);
  ads.Read("loads", answers.ads.loads);
  ads.Read("loadError", answers.ads.loadError);
  ads.Read("responseInfo", answers.ads.responseInfo);
  ads.Read("canShow", answers.ads.canShow);
  ads.Read("show", answers.ads.show, kShowOutcomes);
  ads.Read("showError", answers.ads.showError);
  ads.Read("rewardType", answers.ads.rewardType);
  ads.Read("rewardAmount", answers.ads.rewardAmount);
  ads.Read("paidMicros", answers.ads.paidMicros);
  ads.Read("paidCurrency", answers.ads.paidCurrency);

  Answers() = std::move(answers);
}

}  // namespace quillon::services
