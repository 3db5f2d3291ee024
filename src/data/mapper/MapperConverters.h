#pragma once
/// The object mapper's converter tables: simple value types to JSON by exact type, and JSON to simple
/// value types by target type and JSON kind.

#include "data/mapper/JsonMapperExt.h"

namespace quillon::JsonMapperExt {

/// The converter for values of exactly `type`, or null.
const ImporterFunc* FindImporter(const TypeInfo& type);
/// The converter to `type` from JSON of kind `kind`, or null.
const ExporterFunc* FindExporter(const TypeInfo& type, JsonType kind);

}  // namespace quillon::JsonMapperExt
