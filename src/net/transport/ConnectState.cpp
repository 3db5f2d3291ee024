/*
 * Registers the connect states under their names with the type system, in a table built once on
 * first use.
 */
#include "net/transport/ConnectState.h"

namespace quillon {

// The names repeat the enumerators' exact spelling; a new state needs its own entry here to be
// found by name.
const TypeInfo& DescribeType(TypeTag<ConnectState>) {
  static const TypeInfo type = EnumBuilder<ConnectState>("Quillon.ConnectState")
                                   .Value("None", ConnectState::None)
                                   .Value("Connecting", ConnectState::Connecting)
                                   .Value("ConnectSucced", ConnectState::ConnectSucced)
                                   .Value("ConnectFailed", ConnectState::ConnectFailed)
                                   .Value("Ready", ConnectState::Ready)
                                   .Value("Destroyed", ConnectState::Destroyed)
                                   .Build();
  return type;
}

}  // namespace quillon
