#pragma once
/// The engine's quality settings as the scripts' settings screen reads and writes them.

#include <cstdint>

/// Main thread.
namespace quillon::QuilitySetting {

/// The engine's quality preset; setting applies the expensive changes at once.
void SetQualityLevel(int32_t value);
int32_t GetQualityLevel();
/// Mip levels dropped from every texture: 0 full size, 1 half, 2 quarter, ...
void SetTextureQuality(int32_t value);
int32_t GetTextureQuality();
/// Samples: 0 off, 2, 4, 8.
void SetAntiAliasing(int32_t value);
int32_t GetAntiAliasing();
/// True enables hard and soft shadows, false disables them; reads true unless disabled.
void SetShadows(bool value);
bool GetShadows();
void SetLodBias(int32_t value);
float GetLodBias();

}  // namespace quillon::QuilitySetting
