#pragma once
/// The shader property ids that per-frame code passes instead of names.

#include <cstdint>

namespace quillon {

/// Filled once by Init (start-up and the scene manager both call it; the second call does nothing); every
/// id is 0 before. Main thread.
struct ShaderProperty {
  static inline int32_t mainTex = 0;      ///< "_MainTex"
  static inline int32_t color = 0;        ///< "_Color"
  static inline int32_t power = 0;        ///< "_Power"
  static inline int32_t clipbias = 0;     ///< "_Clipbias": 0 fully shown, 1 fully dissolved
  static inline int32_t stampVector = 0;  ///< "_StampVector": the grass stamp centre and radius
  static inline int32_t lightmapST = 0;   ///< "_LightmapST": per-instance lightmap scale and offset
  static inline bool initialized = false;

  static void Init();
};

}  // namespace quillon
