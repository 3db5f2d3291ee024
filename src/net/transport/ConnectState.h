#pragma once
/// Where a network client is in its connect road. The numbers are the scripts'.

#include <cstdint>

#include "base/TypeInfo.h"

namespace quillon {

enum class ConnectState : int32_t {
  None = 0,
  Connecting = 1,
  ConnectSucced = 2,
  ConnectFailed = 3,
  Ready = 4,
  Destroyed = 5,
};

const TypeInfo& DescribeType(TypeTag<ConnectState>);

}  // namespace quillon
