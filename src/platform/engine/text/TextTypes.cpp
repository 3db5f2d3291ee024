/*
 * Hands the text enums and classes to the type registry, one by one.
 */
#include "platform/engine/text/TextTypes.h"

#include "platform/engine/text/Text.h"
#include "platform/engine/text/TextMesh.h"

namespace quillon::engine {

void RegisterTextTypes() {
  for (const TypeInfo* type :
       {&TypeOf<HorizontalWrapMode>(), &TypeOf<VerticalWrapMode>(), &TypeOf<FontStyle>(), &Font::StaticType(),
        &Text::StaticType(), &TextMesh::StaticType()}) {
    // The lookup by full name makes a repeated call add nothing.
    if (TypeRegistry::Find(type->fullName) == nullptr) TypeRegistry::Add(*type);
  }
}

}  // namespace quillon::engine
