#pragma once
/// The HTTP probe: timed GETs of the URL in `address`; only answers with status 200 count.

#include "net/probe/SinglePing.h"

namespace quillon {

class HttpPing : public Extends<HttpPing, SinglePing> {
 public:
  static const TypeInfo& StaticType();

  void Start() override;

 private:
  void Attempts();
};

}  // namespace quillon
