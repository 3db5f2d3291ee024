#pragma once
/// The base of download handlers that a web request feeds piece by piece, so that a body can go
/// somewhere other than memory (a file, a decoder) as it arrives.

#include <string_view>

#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon::engine {

/// The request calls ReceiveData for each piece in order, stopping when it gives false, and
/// CompleteContent once after the last. Called on the thread that drives the request.
class DownloadHandlerScript : public Extends<DownloadHandlerScript, Object> {
 public:
  static const TypeInfo& StaticType();

  virtual bool ReceiveData(std::string_view data) = 0;
  virtual void CompleteContent() {}
};

}  // namespace quillon::engine
