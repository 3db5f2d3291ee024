#pragma once
/// The ICMP echo probe: echoes to the first address of the host part of `address`. Only echoes answered
/// with success count.

#include "net/probe/SinglePing.h"

namespace quillon {

class NormalPing : public Extends<NormalPing, SinglePing> {
 public:
  static const TypeInfo& StaticType();

  void Start() override;

  /// The host part taken from `address` at the start.
  std::string domain;

 private:
  void Attempts();
};

}  // namespace quillon
