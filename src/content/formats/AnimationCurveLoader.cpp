#include "content/formats/AnimationCurveLoader.h"

#include "base/Error.h"
#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/files/FileSystem.h"

namespace quillon {

namespace {

constexpr uint64_t kKeyBytes = 16;

}  // namespace

const TypeInfo& AnimationCurveLoader::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AnimationCurveLoader, Object>("Quillon.AnimationCurveLoader").Build();
  return type;
}

bool AnimationCurveLoader::Load(const std::string& filePath) {
  FileStream stream = FileSystem::OpenFile(filePath);
  if (!stream) {
    ContentLog::Error("Failed find file: " + filePath);
    return false;
  }
  try {
    BinaryReader reader(*stream);
    return LoadFromReader(reader);
  } catch (const std::exception& error) {
    ContentLog::Error(std::string("Failed read curve file ") + filePath + ": " + error.what());
    return false;
  }
}

bool AnimationCurveLoader::LoadFromReader(BinaryReader& reader) {
  if (reader.ReadInt32() != magic) {
    ContentLog::Error("magic not match");
    return false;
  }
  if (reader.ReadInt32() != version) {
    ContentLog::Error("version not match");
    return false;
  }
  const int32_t curveCount = reader.ReadInt32();
  for (int32_t i = 0; i < curveCount; ++i) {
    const int32_t keyCount = reader.ReadInt32();
    if (keyCount <= 0) continue;
    AnimationCurveData data;
    data.path = ReadString(reader);
    data.propertyName = ReadString(reader);
    const std::string className = ReadString(reader);
    data.type = GetClassType(className);
    auto curve = MakeRef<engine::AnimationCurve>();
    curve->preWrapMode = static_cast<engine::WrapMode>(reader.ReadInt32());
    curve->postWrapMode = static_cast<engine::WrapMode>(reader.ReadInt32());
    // The count is checked against what is left before anything is allocated for it.
    if (static_cast<uint64_t>(keyCount) * kKeyBytes > reader.Remaining()) {
      throw IOError("the key count runs past the end of the file");
    }
    curve->keys.resize(static_cast<size_t>(keyCount));
    for (engine::Keyframe& key : curve->keys) {
      key.time = reader.ReadSingle();
      key.value = reader.ReadSingle();
      key.inTangent = reader.ReadSingle();
      key.outTangent = reader.ReadSingle();
    }
    if (data.type == nullptr) {
      ContentLog::Error("Failed to find class Type: " + className);
      continue;
    }
    data.curve = std::move(curve);
    curves_.push_back(std::move(data));
  }
  return true;
}

const AnimationCurveData& AnimationCurveLoader::GetCurveData(int32_t index) const {
  if (index < 0 || index >= Count()) throw IndexError("curve index " + ToText(index) + " is out of range");
  return curves_[static_cast<size_t>(index)];
}

Ref<engine::AnimationCurve> AnimationCurveLoader::FindCurve(const std::string& path,
                                                            const std::string& propertyName) const {
  for (const AnimationCurveData& data : curves_) {
    if (data.path == path && data.propertyName == propertyName) return data.curve;
  }
  return nullptr;
}

Ref<engine::AnimationClip> AnimationCurveLoader::AssemblyClip() const {
  auto clip = MakeRef<engine::AnimationClip>();
  clip->legacy = true;
  for (const AnimationCurveData& data : curves_)
    clip->SetCurve(data.path, *data.type, data.propertyName, data.curve);
  return clip;
}

std::string AnimationCurveLoader::ReadString(BinaryReader& reader) {
  const int32_t count = reader.ReadInt32();
  if (count < 0) throw IOError("negative string length");
  return reader.ReadBytes(static_cast<size_t>(count));
}

void AnimationCurveLoader::WriteString(std::ostream& writer, const std::string& text) {
  const auto count = static_cast<uint32_t>(text.size());
  const char bytes[4] = {static_cast<char>(count), static_cast<char>(count >> 8),
                         static_cast<char>(count >> 16), static_cast<char>(count >> 24)};
  writer.write(bytes, 4);
  if (count != 0) writer.write(text.data(), static_cast<std::streamsize>(text.size()));
}

const TypeInfo* AnimationCurveLoader::GetClassType(const std::string& className) {
  for (const std::string& candidate :
       {"Quillon." + className, className, "Engine." + className, "Engine.UI." + className}) {
    if (const TypeInfo* type = TypeRegistry::Find(candidate)) return type;
  }
  return nullptr;
}

}  // namespace quillon
