#pragma once
/// Host values that the scripts only hold and hand back: an open file stream and a lazily walked token
/// sequence. They carry no members of their own; the bound functions that take them read through them.

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "content/files/CommandLine.h"
#include "content/files/FileStream.h"

namespace quillon {

/// An open stream as the scripts hold it; closed when the last reference goes. Main thread.
class ScriptStream : public Extends<ScriptStream, Object> {
 public:
  static const TypeInfo& StaticType();
  explicit ScriptStream(FileStream stream) : stream(std::move(stream)) {}
  FileStream stream;
};

/// A command line's tokens as the scripts hold them, walked again at every use.
class ScriptTokens : public Extends<ScriptTokens, Object> {
 public:
  static const TypeInfo& StaticType();
  explicit ScriptTokens(CommandLineTokens tokens) : tokens(std::move(tokens)) {}
  CommandLineTokens tokens;
};

}  // namespace quillon
