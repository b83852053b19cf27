#pragma once

#include <initializer_list>
#include <string_view>

#include "metadata/xmp/xmp_packet.h"

namespace vorlanth {

// An XMP property that a named property keeps in step with its tag.
struct TXMPMirror {
  TXMPSchemaKind Kind;
  std::string_view Name;
  TXMPPropertyForm Form = TXMPPropertyForm::pfSimple;
};

// Writes text to each target in turn under the packet's update policy; the
// empty text removes them.
inline void MirrorToXMP(TXMPPacket& packet, std::initializer_list<TXMPMirror> targets, std::u16string_view text) {
  for (const TXMPMirror& target : targets) packet.UpdateProperty(target.Kind, target.Name, target.Form, text);
}

}  // namespace vorlanth
