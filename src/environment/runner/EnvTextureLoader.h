#pragma once
/// One texture loaded on demand for the environment, with where its load stands.

#include <cstdint>
#include <optional>
#include <string>

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "platform/engine/assets/Texture.h"

namespace quillon {

enum class LOADTEXTURESTATUS : int32_t { WAITFOR = 0, SUCCESS = 1, FAIL = 2 };

/// The answer of a load may come at once, later or never; it reaches the loader only while it lives.
/// Main thread.
class EnvTextureLoader final : public Extends<EnvTextureLoader, Object> {
 public:
  static const TypeInfo& StaticType();

  /// `basePath` replaces the default asset folder when it is not empty; loading does not use it.
  explicit EnvTextureLoader(const std::string& basePath = {});

  int32_t id = 0;
  std::optional<std::string> texturePath;
  std::string assetBasePath = "Assets/ArtRes/BuildRes/";
  LOADTEXTURESTATUS loadStatus = LOADTEXTURESTATUS::WAITFOR;
  Ref<engine::Texture> texture;

  void StartLoad() { LoadTexture(texturePath.value_or("")); }
  void LoadTexture(const std::string& path);
  const Ref<engine::Texture>& GetTexure() const noexcept { return texture; }
  void Clear();
};

}  // namespace quillon
