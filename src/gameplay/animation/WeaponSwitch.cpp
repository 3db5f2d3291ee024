/*
 * Polls bool animator parameters each frame and activates or deactivates the attached objects to
 * match. Start fills the list from the two configured tools, turning parameter names into hashes,
 * and then zeroes the hashes the animator doesn't know; Update reads only those hashes.
 */
#include "gameplay/animation/WeaponSwitch.h"

#include <algorithm>

#include "core/extensions/ComponentExtension.h"
#include "gameplay/animation/AnimatorExtension.h"

namespace quillon {

const TypeInfo& WeaponSwitch::StaticType() {
  static const TypeInfo type = ClassBuilder<WeaponSwitch, engine::Behaviour>("Quillon.WeaponSwitch")
                                   .Field("animator", &WeaponSwitch::animator)
                                   .Field("axe", &WeaponSwitch::axe)
                                   .Field("hammerRoot", &WeaponSwitch::hammerRoot)
                                   .Build();
  return type;
}

// Splits at commas and hashes each piece. For "IsCutTree,IsRepair" the comma is at 9, so the
// pieces start at 0 and 10. The result has at least one entry, which lets an empty list mean "not
// computed yet".
std::vector<int32_t> WeaponSwitch::HashesOf(const std::string& parameters) {
  std::vector<int32_t> hashes;
  size_t start = 0;
  while (true) {
    const size_t comma = parameters.find(',', start);
    hashes.push_back(engine::AnimatorController::StringToHash(
        std::string_view(parameters)
            .substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) return hashes;
    start = comma + 1;
  }
}

void WeaponSwitch::AddAttachment(const Ref<engine::Transform>& transform, const std::string& parameters) {
  attachments.push_back({transform, parameters, HashesOf(parameters)});
}

void WeaponSwitch::RemoveAttachment(const Ref<engine::Transform>& transform) {
  const auto found = std::find_if(attachments.begin(), attachments.end(),
                                  [&](const AttachmentInfo& info) { return info.transform == transform; });
  if (found != attachments.end()) attachments.erase(found);
}

void WeaponSwitch::ValidateAnimationParameters() {
  if (!animator) return;
  for (AttachmentInfo& info : attachments) {
    // Entries put straight into the public list may arrive without hashes; those from
    // AddAttachment already have them.
    if (info.parameterHashes.empty()) info.parameterHashes = HashesOf(info.parameters);
    for (int32_t& hash : info.parameterHashes) {
      if (!AnimatorExtension::HasParameter(animator, hash)) hash = 0;
    }
  }
}

bool WeaponSwitch::IsAnyParametersSet(const std::vector<int32_t>& hashes) const {
  if (!animator) return false;
  return std::any_of(hashes.begin(), hashes.end(),
                     [&](int32_t hash) { return hash != 0 && animator->GetBool(hash); });
}

void WeaponSwitch::Start() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (axe) AddAttachment(axe->GetTransform(), "IsCutTree");
  if (hammerRoot) AddAttachment(hammerRoot->GetTransform(), "IsRepair");
  // Runs after both tools are added so that their hashes are checked too. An attachment added
  // later keeps its unchecked hashes until this is called again.
  ValidateAnimationParameters();
}

void WeaponSwitch::Update() {
  if (attachments.empty() || !animator) return;
  // By index: showing an object may run code that changes the list.
  for (size_t i = 0; i < attachments.size(); ++i) {
    // A copy, so the object stays referenced even if SetActive leads to its entry being removed.
    const Ref<engine::Transform> transform = attachments[i].transform;
    if (!transform) continue;
    const bool show = IsAnyParametersSet(attachments[i].parameterHashes);
    ComponentExtension::SetActive(transform, show);
  }
}

}  // namespace quillon
