#pragma once
/// The common behaviour of environment nodes: a window on the process clock, a start step that records
/// the live look, a frame blend toward the node's target look, and an immediate step to the target.

#include <cstdint>
#include <string>

#include "base/TypeInfo.h"
#include "data/json/JsonData.h"
#include "environment/caches/CacheEnvProcessDataManager.h"
#include "environment/express/GlobalEnvExpressController.h"
#include "environment/nodes/Action.h"
#include "platform/engine/math/Color.h"

namespace quillon {

/// A node is loaded from one object of its process file, attached to its process's caches and to the
/// manager's expressions, and driven by its process. It writes the look only through its expression.
/// The frame update is registered at most once; the game loop keeps the node alive while it is.
/// Main thread.
class EnviromentBase : public Extends<EnviromentBase, Action> {
 public:
  static const TypeInfo& StaticType();

  int32_t GetId() const noexcept { return id; }
  void SetId(int32_t value) noexcept { id = value; }
  float GetStartTime() const noexcept { return startTime; }
  void SetKey(std::string value) { key = std::move(value); }
  const std::string& GetClassName() const noexcept { return className; }
  void SetClassName(std::string value) { className = std::move(value); }

  /// Reads the node's part of its process file: the mapped fields, the window, the class name, then the
  /// kind's parameters from "variables".
  virtual void Load(const Ref<JsonData>& json);
  virtual void AttachtGlobalExpressCtrl(Ref<GlobalEnvExpressController> ctrl) {
    globalExpressCtrl = std::move(ctrl);
  }
  /// Takes the expression of the node's class name.
  virtual void InitExpress();
  /// Takes the live cache of the node's class name from its process's cache manager.
  virtual void AttachCacheDataManager(const Ref<CacheEnvProcessDataManager>& manager);
  virtual void Preload() {}
  virtual void Init() { InitExpress(); }
  /// Ready to run again; a frame update still registered keeps running, and a disabled node stays
  /// disabled.
  virtual void Reset();
  /// Jumps into the blend at `time` on the process clock.
  virtual void OnUpdatelerpTime(float time);
  /// Applies the target look at once, then finishes.
  virtual void ExecuteImmediately();
  /// The kind's parameters; the base maps them onto the node's fields.
  virtual void LoadVariable(const Ref<JsonData>& variables);
  virtual void Dtor();

  void RegisterUpdate();
  void UnRegisterUpdate();
  /// Whether the node's process owns the global look now.
  bool IsChangeGlobalExpress() const;

  bool IsTriggerNode(float time) const noexcept { return time >= startTime; }
  bool isOverDurationTime(float time) const noexcept { return time >= endTime; }
  void TakeFinish();
  /// Applies the end cache itself when there is one.
  void ExecuteImmediatelyForEditor();
  /// "r,g,b" as an opaque colour; any other count of numbers gives white.
  static engine::Color StringToColor(std::string_view text);

  int32_t id = 0;
  float startTime = 0, durationTime = 0, endTime = 0;
  std::string key;
  std::string className;
  Ref<GlobalEnvExpressController> globalExpressCtrl;
  float lerpTime = 0;
  bool isDisabled = false;
  Ref<JsonData> jsonData;
  Ref<GlobalExpressBase> express;
  Ref<CacheEnviromentDataBase> cache;
  Ref<CacheEnviromentDataBase> beginCache;
  Ref<CacheEnviromentDataBase> endCache;

 protected:
  void OnCancel() override { UnRegisterUpdate(); }
  void OnExcute() override;
  void OnUpdate(float delta) override;

  /// The manager's time scale of node blends.
  static float GlobalTimeScale();
  /// The expression, or a clear error when the node was never initialised.
  GlobalExpressBase& RequireExpress() const;
  /// The live cache, or a clear error when the cache manager holds none for the class name.
  CacheEnviromentDataBase& RequireCache() const;

 private:
  void UpdateFrame(float delta) { OnUpdate(delta); }

  bool updateRegistered_ = false;
};

}  // namespace quillon
