/*
 * Reads the sibling index into `order` at Start, then Update writes it back when the whole number
 * changes.
 */
#include "ui/controls/UIChangeOrder.h"

#include "base/Numbers.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

const TypeInfo& UIChangeOrder::StaticType() {
  static const TypeInfo type = ClassBuilder<UIChangeOrder, engine::Behaviour>("Quillon.UIChangeOrder")
                                   .Field("order", &UIChangeOrder::order)
                                   .Build();
  return type;
}

void UIChangeOrder::Start() {
  // Starting from the present place means the first Update moves nothing by itself; an `order` set
  // before Start is overwritten.
  lastOrder = GetTransform()->GetSiblingIndex();
  order = static_cast<float>(lastOrder);
}

void UIChangeOrder::Update() {
  int32_t wanted = SaturatingCast<int32_t>(order);
  if (wanted == lastOrder) return;
  lastOrder = wanted;
  GetTransform()->SetSiblingIndex(wanted);
}

}  // namespace quillon
