/*
 * Ties binding to the view's life: Start fills the fields through UIBindMgr, and OnDestroy
 * releases the indexed transforms.
 */
#include "ui/forms/Form.h"

namespace quillon {

const TypeInfo& Form::StaticType() {
  static const TypeInfo type = ClassBuilder<Form, engine::Behaviour>("Quillon.Form").Build();
  return type;
}

void Form::BindUI() { UIBindMgr::BindUI(*this); }

void Form::Start() { BindUI(); }

void Form::OnDestroy() { transformDict.reset(); }

}  // namespace quillon
