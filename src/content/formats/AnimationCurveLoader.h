#pragma once
/// Reads the binary curve files: a set of curves, each bound to an object path below a model and to one
/// property of a component type, for building simple clips at run time. Main thread.
///
/// Little-endian: magic 12345678, version 1, a curve count, then the curves. A curve is its key count (0
/// or less ends the record there), path, property name and component type name as counted UTF-8 strings,
/// the wrap-mode codes before and after, and four floats a key: time, value, in and out tangents.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "content/formats/BinaryReader.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimationCurve.h"

namespace quillon {

/// One curve of a file and what it animates.
struct AnimationCurveData {
  std::string path;          ///< object path below the animated root; empty: the root itself
  std::string propertyName;  ///< the animated property of the component
  const TypeInfo* type = nullptr;
  Ref<engine::AnimationCurve> curve;
};

class AnimationCurveLoader : public Extends<AnimationCurveLoader, Object> {
 public:
  static const TypeInfo& StaticType();

  static constexpr int32_t magic = 12345678;
  static constexpr int32_t version = 1;

  /// Appends the curves of a file read through the layered file system; false, with an error line, when
  /// it is missing, is not a curve file or ends early (curves read before that stay).
  bool Load(const std::string& filePath);
  /// Appends the curves of one file; throws IOError when the stream ends early.
  bool LoadFromReader(BinaryReader& reader);

  int32_t Count() const { return static_cast<int32_t>(curves_.size()); }
  /// Throws IndexError outside 0 .. Count-1.
  Ref<engine::AnimationCurve> GetCurve(int32_t index) const { return GetCurveData(index).curve; }
  const AnimationCurveData& GetCurveData(int32_t index) const;
  void AddCurve(AnimationCurveData data) { curves_.push_back(std::move(data)); }
  void Clear() { curves_.clear(); }
  /// The first curve of that path and property (exact), or null.
  Ref<engine::AnimationCurve> FindCurve(const std::string& path, const std::string& propertyName) const;
  /// A new simple clip with every curve bound in list order.
  Ref<engine::AnimationClip> AssemblyClip() const;

  /// A counted UTF-8 string; a count of 0 is the empty string.
  static std::string ReadString(BinaryReader& reader);
  static void WriteString(std::ostream& writer, const std::string& text);
  /// A component type by name: the system's own types, then any type of that full name, then the
  /// engine's core and UI component types; null when none matches.
  static const TypeInfo* GetClassType(const std::string& className);

 private:
  std::vector<AnimationCurveData> curves_;
};

}  // namespace quillon
