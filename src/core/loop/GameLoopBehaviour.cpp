#include "core/loop/GameLoopBehaviour.h"

#include "platform/engine/object/GameObject.h"

namespace quillon {

namespace {
Ref<GameLoopBehaviour>& InstanceSlot() {
  static Ref<GameLoopBehaviour> instance;
  return instance;
}
}  // namespace

const TypeInfo& GameLoopBehaviour::StaticType() {
  static const TypeInfo type =
      ClassBuilder<GameLoopBehaviour, engine::Behaviour>("Quillon.GameLoopBehaviour").Build();
  return type;
}

void GameLoopBehaviour::Init() {
  if (InstanceSlot()) return;
  Ref<engine::GameObject> object = engine::GameObject::Create("GameLoop");
  engine::EngineObject::DontDestroyOnLoad(object);
  object->AddComponent<GameLoopBehaviour>();
}

Ref<GameLoopBehaviour> GameLoopBehaviour::Current() { return InstanceSlot() ? InstanceSlot() : nullptr; }

void GameLoopBehaviour::Awake() {
  if (InstanceSlot() && InstanceSlot().Get() != this)
    throw InvalidOperationError("GameLoopBehaviour has been created");
  InstanceSlot() = RefTo(this);
  loop_ = GameLoop::GetInstance();
}

void GameLoopBehaviour::Update() {
  if (loop_) loop_->Update();
}

void GameLoopBehaviour::FixedUpdate() {
  if (loop_) loop_->FixedUpdate();
}

void GameLoopBehaviour::LateUpdate() {
  if (loop_) loop_->LateUpdate();
}

void GameLoopBehaviour::OnDestroy() {
  if (InstanceSlot().Get() == this) InstanceSlot() = nullptr;
  if (!loop_) return;
  Ref<GameLoop> loop = std::move(loop_);
  loop->Destroy();
}

}  // namespace quillon
