/*
 * Passes single quality options through to the engine's settings and keeps no state of its own, so
 * a getter also reports values set elsewhere.
 */
#include "scene/quality/QuilitySetting.h"

#include "platform/engine/render/settings/QualitySettings.h"

namespace quillon::QuilitySetting {

using engine::QualitySettings;

void SetQualityLevel(int32_t value) { QualitySettings::SetQualityLevel(value, true); }
int32_t GetQualityLevel() { return QualitySettings::GetQualityLevel(); }
void SetTextureQuality(int32_t value) { QualitySettings::Current().masterTextureLimit = value; }
int32_t GetTextureQuality() { return QualitySettings::Current().masterTextureLimit; }
void SetAntiAliasing(int32_t value) { QualitySettings::Current().antiAliasing = value; }
int32_t GetAntiAliasing() { return QualitySettings::Current().antiAliasing; }

// Switching off and on again ends at All, whatever mode was set before.
void SetShadows(bool value) {
  QualitySettings::Current().shadows = value ? engine::ShadowQuality::All : engine::ShadowQuality::Disable;
}

// Modes other than Disable count as on, not just All.
bool GetShadows() { return QualitySettings::Current().shadows != engine::ShadowQuality::Disable; }
// Only whole numbers can be set here, while the getter may return a fraction set elsewhere, such
// as 1.5.
void SetLodBias(int32_t value) { QualitySettings::Current().lodBias = static_cast<float>(value); }
float GetLodBias() { return QualitySettings::Current().lodBias; }

}  // namespace quillon::QuilitySetting
