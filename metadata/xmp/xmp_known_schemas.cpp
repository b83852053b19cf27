/*
 * Looks up rows of the known-schema table, either by URI regardless of ASCII case or by kind.
 */
#include "metadata/xmp/xmp_known_schemas.h"

#include "platform/ascii_case.h"
#include "platform/exceptions.h"

namespace vorlanth {

const TXMPKnownSchemaInfo* FindKnownSchema(std::string_view uri) {
  for (const auto& info : XMPKnownSchemas) {
    if (SameTextIgnoringAsciiCase(info.URI, uri)) return &info;
  }
  return nullptr;
}

const TXMPKnownSchemaInfo& KnownSchema(TXMPSchemaKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  // The table leaves out skCustom, so kind n sits at row n-1. skCustom (0) and any value past the
  // last row are refused.
  if (index == 0 || index > XMPKnownSchemas.size()) throw ERangeError();
  return XMPKnownSchemas[index - 1];
}

}  // namespace vorlanth
