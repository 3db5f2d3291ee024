/*
 * Turns parsed JSON into curves, clips and animator controllers, and registers the loaders that do
 * so for assets. Each public reader makes one FieldReader and hands it down through the nested
 * read functions, together with a path that grows on the way, so that a failure at any depth can
 * say where it happened. Values are built from the inside out and returned to the enclosing
 * reader. Checks that need the neighbours of a value, such as unique state names and transition
 * destinations, are made by the reader of the enclosing list or layer. A failure throws, so the
 * caller never receives a half-read object.
 */
#include "platform/engine/animation/AnimationFiles.h"

#include <array>
#include <utility>

#include "base/Text.h"
#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/assets/AssetReferences.h"
#include "platform/engine/json/JsonFields.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/object/Transform.h"

namespace quillon::engine {

namespace {

/// Reads the members of one document, naming the file and field in every error.
class FieldReader {
 public:
  // Keeps only a view of the name, so the string behind it must outlive the reader.
  explicit FieldReader(std::string_view fileName) : fileName_(fileName) {}

  [[noreturn]] void Fail(std::string_view path, std::string_view message) const {
    ThrowFieldError(fileName_, path, message);
  }
  std::string_view FileName() const { return fileName_; }

  // Hands back the same value; the readers below call it just for the check, before they look up
  // members.
  const JsonValue& Object(const JsonValue& value, std::string_view path) const {
    if (!value.IsObject()) Fail(path, "expected an object");
    return value;
  }
  /// The array under `key`, empty when it is absent.
  const JsonValue::Array& List(const JsonValue& owner, std::string_view key, std::string_view path) const {
    // A static empty array gives the function something to return by reference when the key is
    // absent, and lets callers loop without a test of their own.
    static const JsonValue::Array kNone;
    const JsonValue* value = owner.Find(key);
    if (value == nullptr) return kNone;
    if (!value->IsArray()) Fail(Join(path, key), "expected a list");
    return value->AsArray();
  }
  std::string String(const JsonValue& owner, std::string_view key, std::string_view path,
                     std::string fallback = {}) const {
    const JsonValue* value = owner.Find(key);
    // The fallback stands in for an absent key only. A key that is present with another type
    // fails, so a mistyped value is not silently replaced by the default.
    if (value == nullptr) return fallback;
    if (!value->IsString()) Fail(Join(path, key), "expected a string");
    return value->AsString();
  }
  float Number(const JsonValue& value, std::string_view path) const {
    if (!value.IsNumber()) Fail(path, "expected a number");
    return static_cast<float>(value.AsDouble());
  }
  float Number(const JsonValue& owner, std::string_view key, std::string_view path, float fallback) const {
    const JsonValue* value = owner.Find(key);
    return value == nullptr ? fallback : Number(*value, Join(path, key));
  }
  bool Bool(const JsonValue& owner, std::string_view key, std::string_view path, bool fallback) const {
    const JsonValue* value = owner.Find(key);
    if (value == nullptr) return fallback;
    if (!value->IsBool()) Fail(Join(path, key), "expected true or false");
    return value->AsBool();
  }
  /// One of `names` by its text, answering the code paired with it.
  template <class T, size_t N>
  T Named(const JsonValue& owner, std::string_view key, std::string_view path,
          const std::array<std::pair<std::string_view, T>, N>& names, T fallback) const {
    const JsonValue* value = owner.Find(key);
    if (value == nullptr) return fallback;
    // Names must match exactly, including case. A value that is not a string skips the search and
    // ends in the same error as an unknown name.
    if (value->IsString()) {
      for (const auto& [name, code] : names) {
        if (value->AsString() == name) return code;
      }
    }
    std::string known;
    // Lists the accepted names in table order, for example "Float, Int, Bool, Trigger".
    for (const auto& [name, code] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    Fail(Join(path, key), "expected one of " + known);
  }

  static std::string Join(std::string_view path, std::string_view key) {
    // Top-level members have an empty path and get no leading dot: Join("", "curves") is "curves",
    // and At("curves[2]", "keys", 1) is "curves[2].keys[1]".
    return path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
  }
  static std::string At(std::string_view path, std::string_view key, size_t index) {
    return Join(path, key) + "[" + ToText(index) + "]";
  }

 private:
  std::string_view fileName_;
};

// The texts are what files must contain and also what the error message offers, so a new type
// needs a row here and a branch for its default in ReadParameter.
constexpr std::array<std::pair<std::string_view, AnimatorControllerParameterType>, 4> kParameterTypes{{
    {"Float", AnimatorControllerParameterType::Float},
    {"Int", AnimatorControllerParameterType::Int},
    {"Bool", AnimatorControllerParameterType::Bool},
    {"Trigger", AnimatorControllerParameterType::Trigger},
}};

constexpr std::array<std::pair<std::string_view, AnimatorConditionMode>, 6> kConditionModes{{
    {"If", AnimatorConditionMode::If},
    {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater},
    {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},
    {"NotEqual", AnimatorConditionMode::NotEqual},
}};

Keyframe ReadKey(const FieldReader& read, const JsonValue& value, const std::string& path) {
  // A single tangent is refused, since three numbers would not say which side it belongs to.
  if (!value.IsArray() || (value.Size() != 2 && value.Size() != 4))
    read.Fail(path, "expected [time, value] or [time, value, inTangent, outTangent]");
  const JsonValue::Array& n = value.AsArray();
  Keyframe key{.time = read.Number(n[0], path + "[0]"), .value = read.Number(n[1], path + "[1]")};
  // With two numbers both tangents stay 0, so the curve runs flat through the key: [0.4, -30]
  // eases in and out of -30 rather than passing it in a straight line.
  if (n.size() == 4) {
    key.inTangent = read.Number(n[2], path + "[2]");
    key.outTangent = read.Number(n[3], path + "[3]");
  }
  return key;
}

/// The "keys" of a curve, in time order; none when the key is absent.
std::vector<Keyframe> ReadKeys(const FieldReader& read, const JsonValue& curve, const std::string& path) {
  std::vector<Keyframe> keys;
  const JsonValue::Array& list = read.List(curve, "keys", path);
  for (size_t i = 0; i < list.size(); ++i) {
    keys.push_back(ReadKey(read, list[i], FieldReader::At(path, "keys", i)));
    // Evaluate and its forward scan depend on this order. Equal times pass, which lets a file
    // write a jump as two keys at the same time.
    if (i > 0 && keys[i].time < keys[i - 1].time)
      read.Fail(FieldReader::At(path, "keys", i), "keys must come in time order");
  }
  return keys;
}

void ReadCurve(const FieldReader& read, AnimationClip& clip, const JsonValue& value,
               const std::string& path) {
  read.Object(value, path);
  const std::string property = read.String(value, "property", path);
  if (property.empty()) read.Fail(FieldReader::Join(path, "property"), "a curve needs a property");
  const std::string typeName = read.String(value, "type", path);
  // An absent or empty type means Transform. Any other name must already be registered when the
  // file is read, otherwise the lookup gives null and the read fails.
  const TypeInfo* type = typeName.empty() ? &Transform::StaticType() : TypeRegistry::Find(typeName);
  if (type == nullptr) read.Fail(FieldReader::Join(path, "type"), "no class " + typeName);
  std::vector<Keyframe> keys = ReadKeys(read, value, path);
  // ReadKeys accepts an absent list, which is fine for an inline curve but not for a clip, so the
  // check is made here.
  if (keys.empty()) read.Fail(FieldReader::Join(path, "keys"), "a curve needs keys");
  // SetCurve replaces a binding with the same path, type and property, so the later of two such
  // curves in a file wins.
  clip.SetCurve(read.String(value, "path", path), *type, property, MakeRef<AnimationCurve>(std::move(keys)));
}

AnimationEvent ReadEvent(const FieldReader& read, const JsonValue& value, const std::string& path) {
  read.Object(value, path);
  AnimationEvent event{.time = read.Number(value, "time", path, 0),
                       .functionName = read.String(value, "function", path)};
  if (event.functionName.empty()) read.Fail(FieldReader::Join(path, "function"), "an event needs a function");
  if (const JsonValue* argument = value.Find("argument")) {
    if (argument->IsString()) {
      event.argument = argument->AsString();
    } else if (argument->IsIntegral()) {
      event.argument = argument->AsInt64();
    } else if (argument->IsNumber()) {
      event.argument = argument->AsDouble();
    } else {
      read.Fail(FieldReader::Join(path, "argument"), "expected a string or a number");
    }
  }
  return event;
}

void ReadParameter(const FieldReader& read, AnimatorController& controller, const JsonValue& value,
                   const std::string& path) {
  read.Object(value, path);
  const std::string name = read.String(value, "name", path);
  if (name.empty()) read.Fail(FieldReader::Join(path, "name"), "a parameter needs a name");
  // Only the parameters read so far are in the controller, so the error falls on the second use of
  // a name.
  for (const AnimatorControllerParameter& earlier : controller.parameters) {
    if (earlier.name == name) read.Fail(FieldReader::Join(path, "name"), "a second parameter " + name);
  }
  const auto type = read.Named(value, "type", path, kParameterTypes, AnimatorControllerParameterType::Float);
  AnimatorControllerParameter& parameter = controller.AddParameter(name, type);
  // The declared type decides which JSON type is accepted and which default field is written: 2.5
  // is valid for a Float but fails for an Int, and a Trigger takes true or false like a Bool.
  // Without the key the parameter keeps the defaults it was added with.
  if (const JsonValue* fallback = value.Find("default")) {
    const std::string at = FieldReader::Join(path, "default");
    if (type == AnimatorControllerParameterType::Float) parameter.defaultFloat = read.Number(*fallback, at);
    if (type == AnimatorControllerParameterType::Int) {
      if (!fallback->IsIntegral()) read.Fail(at, "expected a whole number");
      parameter.defaultInt = static_cast<int32_t>(fallback->AsInt64());
    }
    if (type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger) {
      if (!fallback->IsBool()) read.Fail(at, "expected true or false");
      parameter.defaultBool = fallback->AsBool();
    }
  }
}

AnimatorStateTransition ReadTransition(const FieldReader& read, const JsonValue& value,
                                       const std::string& path) {
  read.Object(value, path);
  // The destination is taken as text and not checked here, because it may name a state further
  // down the file. ReadLayer checks it once all states are known.
  AnimatorStateTransition transition{
      .destination = read.String(value, "destination", path),
      .hasExitTime = read.Bool(value, "hasExitTime", path, false),
      .exitTime = read.Number(value, "exitTime", path, 1),
      .duration = read.Number(value, "duration", path, 0),
      .offset = read.Number(value, "offset", path, 0),
  };
  const JsonValue::Array& conditions = read.List(value, "conditions", path);
  for (size_t i = 0; i < conditions.size(); ++i) {
    const std::string at = FieldReader::At(path, "conditions", i);
    read.Object(conditions[i], at);
    // A condition that gives no mode counts as If, and its threshold is 0 unless written.
    transition.conditions.push_back(AnimatorCondition{
        .mode = read.Named(conditions[i], "mode", at, kConditionModes, AnimatorConditionMode::If),
        .parameter = read.String(conditions[i], "parameter", at),
        .threshold = read.Number(conditions[i], "threshold", at, 0)});
  }
  return transition;
}

Ref<StateMachineBehaviour> ReadBehaviour(const FieldReader& read, const JsonValue& value,
                                         const std::string& path, AssetBundle* bundle) {
  read.Object(value, path);
  const std::string typeName = read.String(value, "type", path);
  const TypeInfo* type = TypeRegistry::Find(typeName);
  // The null test has to come first, as the other two use the type. A class that is registered but
  // has no create function is refused too, since no instance could be made from it.
  if (type == nullptr || !type->DerivesFrom(StateMachineBehaviour::StaticType()) || type->create == nullptr)
    read.Fail(FieldReader::Join(path, "type"), "no state behaviour class " + typeName);
  Ref<StateMachineBehaviour> behaviour = type->create().Cast<StateMachineBehaviour>();
  if (const JsonValue* fields = value.Find("fields")) {
    AssetReferenceReader references(read.FileName(), bundle);
    // The context points at the local reference reader, which therefore has to live until the
    // fields are read. The bundle goes along so that asset references among the fields can be
    // looked up.
    ReadJsonFields(*fields, *type, FieldOwner(*behaviour), JsonFieldContext{read.FileName(), &references},
                   FieldReader::Join(path, "fields"));
  }
  return behaviour;
}

AnimatorState ReadState(const FieldReader& read, const JsonValue& value, const std::string& path,
                        AssetBundle* bundle) {
  read.Object(value, path);
  // A state that gives only its name has length 1, speed 1 and loops, unlike a transition, whose
  // hasExitTime, duration and offset default to false and 0.
  AnimatorState state{.name = read.String(value, "name", path),
                      .length = read.Number(value, "length", path, 1),
                      .speed = read.Number(value, "speed", path, 1),
                      .loop = read.Bool(value, "loop", path, true)};
  if (state.name.empty()) read.Fail(FieldReader::Join(path, "name"), "a state needs a name");
  // The motion is optional. When present it must be a reference to an AnimationClip, which is
  // written straight into the state.
  if (const JsonValue* motion = value.Find("motion")) {
    AssetReferenceReader references(read.FileName(), bundle);
    references.ReadReference(*motion, AnimationClip::StaticType(), &state.motion,
                             FieldReader::Join(path, "motion"));
  }
  const JsonValue::Array& transitions = read.List(value, "transitions", path);
  for (size_t i = 0; i < transitions.size(); ++i)
    state.transitions.push_back(
        ReadTransition(read, transitions[i], FieldReader::At(path, "transitions", i)));
  const JsonValue::Array& behaviours = read.List(value, "behaviours", path);
  for (size_t i = 0; i < behaviours.size(); ++i)
    state.behaviours.push_back(
        ReadBehaviour(read, behaviours[i], FieldReader::At(path, "behaviours", i), bundle));
  return state;
}

/// Every transition must lead to a state of its own layer.
void CheckDestinations(const FieldReader& read, const AnimatorControllerLayer& layer,
                       const std::vector<AnimatorStateTransition>& transitions, const std::string& path) {
  for (size_t i = 0; i < transitions.size(); ++i) {
    // FindState answers a negative index when the layer has no state of that name, which includes
    // a transition written without a destination if no state has an empty name.
    if (layer.FindState(transitions[i].destination) < 0)
      read.Fail(path + "[" + ToText(i) + "].destination",
                "no state " + transitions[i].destination + " in the layer");
  }
}

AnimatorControllerLayer ReadLayer(const FieldReader& read, const JsonValue& value, const std::string& path,
                                  AssetBundle* bundle) {
  read.Object(value, path);
  AnimatorControllerLayer layer{.name = read.String(value, "name", path),
                                .defaultWeight = read.Number(value, "weight", path, 1)};
  const JsonValue::Array& states = read.List(value, "states", path);
  for (size_t i = 0; i < states.size(); ++i) {
    AnimatorState state = ReadState(read, states[i], FieldReader::At(path, "states", i), bundle);
    // Looked up before the state is added, or it would find itself. Names must be unique within
    // the layer because transitions and the default state refer to states by name.
    if (layer.FindState(state.name) >= 0)
      read.Fail(FieldReader::At(path, "states", i) + ".name", "a second state " + state.name);
    layer.states.push_back(std::move(state));
  }
  // This must stay ahead of the default state below, which calls front() on the list.
  if (layer.states.empty()) read.Fail(FieldReader::Join(path, "states"), "a layer needs a state");
  const JsonValue::Array& any = read.List(value, "anyStateTransitions", path);
  for (size_t i = 0; i < any.size(); ++i)
    layer.anyStateTransitions.push_back(
        ReadTransition(read, any[i], FieldReader::At(path, "anyStateTransitions", i)));
  const std::string first = read.String(value, "defaultState", path, layer.states.front().name);
  // Stored as an index into the states, so their order must not change afterwards. Without
  // "defaultState" the name of the first state is looked up, which gives 0.
  layer.defaultState = layer.FindState(first);
  if (layer.defaultState < 0) read.Fail(FieldReader::Join(path, "defaultState"), "no state " + first);
  // Runs only after the whole list is read, so "idle" may lead to a "walk" that follows it, and
  // states may lead to each other in a circle.
  for (size_t i = 0; i < layer.states.size(); ++i)
    CheckDestinations(read, layer, layer.states[i].transitions,
                      FieldReader::At(path, "states", i) + ".transitions");
  CheckDestinations(read, layer, layer.anyStateTransitions, FieldReader::Join(path, "anyStateTransitions"));
  return layer;
}

std::string FileNameFor(const AssetSource& source) {
  // Puts the bundle's name in front when there is one: "walk.anim" in a bundle named "actors" is
  // reported as "actors:walk.anim".
  return (source.bundle ? source.bundle->Name() + ":" : std::string()) + std::string(source.name);
}

}  // namespace

Ref<AnimationCurve> ReadAnimationCurve(const JsonValue& value, std::string_view fileName,
                                       const std::string& path) {
  const FieldReader read(fileName);
  read.Object(value, path);
  // An empty or absent key list is accepted here, and Evaluate then answers 0 at any time.
  return MakeRef<AnimationCurve>(ReadKeys(read, value, path));
}

Ref<AnimationClip> ReadAnimationClip(const JsonValue& document, std::string_view fileName) {
  const FieldReader read(fileName);
  read.Object(document, "");
  auto clip = MakeRef<AnimationClip>();
  clip->legacy = read.Bool(document, "legacy", "", false);
  // Takes effect only while the clip has no curves; with curves, length() uses their latest key
  // instead.
  clip->emptyLength = read.Number(document, "length", "", 0);
  const JsonValue::Array& curves = read.List(document, "curves", "");
  for (size_t i = 0; i < curves.size(); ++i)
    ReadCurve(read, *clip, curves[i], FieldReader::At("", "curves", i));
  std::vector<AnimationEvent> events;
  const JsonValue::Array& list = read.List(document, "events", "");
  for (size_t i = 0; i < list.size(); ++i)
    events.push_back(ReadEvent(read, list[i], FieldReader::At("", "events", i)));
  // Handed over in one call, since SetEvents replaces the whole list. It also sorts, so events may
  // stand in any order in the file, unlike keys.
  clip->SetEvents(std::move(events));
  return clip;
}

Ref<AnimatorController> ReadAnimatorController(const JsonValue& document, std::string_view fileName,
                                               AssetBundle* bundle) {
  const FieldReader read(fileName);
  read.Object(document, "");
  auto controller = MakeRef<AnimatorController>();
  const JsonValue::Array& parameters = read.List(document, "parameters", "");
  for (size_t i = 0; i < parameters.size(); ++i)
    ReadParameter(read, *controller, parameters[i], FieldReader::At("", "parameters", i));
  const JsonValue::Array& layers = read.List(document, "layers", "");
  for (size_t i = 0; i < layers.size(); ++i)
    controller->layers.push_back(ReadLayer(read, layers[i], FieldReader::At("", "layers", i), bundle));
  // Tested after the loop, so an absent "layers" key and an empty list end in the same error.
  if (controller->layers.empty()) read.Fail("layers", "a controller needs a layer");
  return controller;
}

void RegisterAnimationLoaders() {
  AssetLoaders::Register(AnimationClip::StaticType(), [](const AssetSource& source) -> Ref<Asset> {
    // The readers hold only a view of this name, so it is kept in a local that lasts until they
    // are done.
    const std::string fileName = FileNameFor(source);
    // No bundle is passed on, because a clip file holds no asset references; the controller loader
    // below passes its own for motions and behaviour fields.
    Ref<AnimationClip> clip = ReadAnimationClip(ParseJson(source.bytes, fileName), fileName);
    clip->SetName(AssetLoaders::NameOf(source.name));
    return clip;
  });
  AssetLoaders::Register(AnimatorController::StaticType(), [](const AssetSource& source) -> Ref<Asset> {
    const std::string fileName = FileNameFor(source);
    Ref<AnimatorController> controller =
        ReadAnimatorController(ParseJson(source.bytes, fileName), fileName, source.bundle);
    controller->SetName(AssetLoaders::NameOf(source.name));
    return controller;
  });
}

}  // namespace quillon::engine
