/*
 * Enters the core types in the type registry in two groups, value types one by one and object
 * classes in a single call.
 */
#include "platform/engine/CoreTypes.h"

#include "platform/engine/log/LogType.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/object/World.h"

namespace quillon::engine {

void RegisterCoreTypes() {
  // TypeOf yields references, which an initializer list cannot hold, so the loop runs over their
  // addresses.
  for (const TypeInfo* type :
       {&TypeOf<Vector2>(), &TypeOf<Vector3>(), &TypeOf<Vector4>(), &TypeOf<Quaternion>(), &TypeOf<Color>(),
        &TypeOf<Color32>(), &TypeOf<Rect>(), &TypeOf<Matrix4x4>(), &TypeOf<Bounds>(), &TypeOf<Ray>(),
        &TypeOf<LayerMask>(), &TypeOf<LogType>(), &TypeOf<StackTraceLogType>(), &TypeOf<Space>()}) {
    TypeRegistry::Add(*type);
  }
  // A new core class belongs in this list, and a new value type or enum in the loop above; neither
  // is picked up by itself.
  TypeRegistry::Register<EngineObject, Component, Behaviour, GameObject, Transform, AsyncRequest,
                         Coroutine>();
}

}  // namespace quillon::engine
