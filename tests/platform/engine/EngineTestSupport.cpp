/*
 * Registers the probe's two callable methods by name and holds the one journal shared by all
 * probes; both are function-local statics, made at first use.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace quillon::engine::testing {

const TypeInfo& Probe::StaticType() {
  static const TypeInfo type = ClassBuilder<Probe, Behaviour>("Test.Probe")
                                   .Method("Ping", &Probe::Ping)
                                   .Method("Tell", &Probe::Tell)
                                   .Build();
  return type;
}

std::vector<std::string>& Probe::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

}  // namespace quillon::engine::testing
