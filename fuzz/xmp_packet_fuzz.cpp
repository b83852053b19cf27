// Loads arbitrary bytes as an XMP packet, reads the whole model, saves it
// and loads the result again. Refusing the input is fine; anything else
// than EInvalidXMPPacket on the first load, a saved packet that does not
// load again, or a second save that differs from the first, is a finding.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "metadata/core/exceptions.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/memory_stream.h"

namespace {

using namespace vorlanth;

void ReadProperty(TXMPProperty& property) {
  property.Name();
  property.ReadValue();
  for (int i = 0; i < property.SubPropertyCount(); ++i) ReadProperty(property.SubProperties(i));
}

std::vector<std::uint8_t> Saved(TXMPPacket& packet) {
  TMemoryStream stream;
  packet.SaveToStream(stream);
  return stream.ReleaseBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TXMPPacket packet;
  TMemoryStream input(std::vector<std::uint8_t>(data, data + size));
  try {
    packet.LoadFromStream(input);
  } catch (const EInvalidXMPPacket&) {
    return 0;
  }
  for (int s = 0; s < packet.SchemaCount(); ++s) {
    TXMPSchema& schema = packet.Schemas(s);
    for (int p = 0; p < schema.PropertyCount(); ++p) ReadProperty(schema.Properties(p));
  }
  const std::vector<std::uint8_t> first = Saved(packet);

  TXMPPacket reloaded;
  TMemoryStream again(first);
  reloaded.LoadFromStream(again);
  if (Saved(reloaded) != first) std::abort();
  return 0;
}
