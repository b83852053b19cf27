#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/xmp_mirror.h"
#include "platform/unicode.h"

namespace vorlanth::test {

// The value of a top-level XMP property as ReadValue gives it (the default
// item of alternatives, the items of an array joined with ","), or none
// when the packet lacks the property.
inline std::optional<std::string> XMPValue(TXMPPacket& packet, TXMPSchemaKind kind, std::string_view name) {
  TXMPSchema* schema = packet.FindSchema(kind);
  TXMPProperty* property = schema == nullptr ? nullptr : schema->FindProperty(name);
  if (property == nullptr) return std::nullopt;
  return Utf16ToUtf8(property->ReadValue());
}

// Gives the packet each target with the text "old", so that an update under
// upUpdateExisting has something to change.
inline void SeedXMP(TXMPPacket& packet, const std::vector<TXMPMirror>& targets) {
  for (const TXMPMirror& target : targets) {
    packet.UpdateProperty(TXMPUpdatePolicy::upAddOrUpdate, target.Kind, target.Name, target.Form, u"old");
  }
}

// A named-property write and the XMP text it must leave in each target.
struct TMirrorCase {
  std::string Label;
  std::function<void(TExifData&)> Write;
  std::vector<TXMPMirror> Targets;
  std::optional<std::string> Expected;  // none: the write removes the targets
};

// Runs the write on fresh containers under each update policy: upAddOrUpdate
// creates the targets, upUpdateExisting changes only targets already there,
// upRemove removes them. A write whose expected text is none removes the
// targets under every policy.
inline void ExpectMirrorUnderEveryPolicy(const TMirrorCase& c) {
  struct Scenario {
    TXMPUpdatePolicy Policy;
    bool Seeded;
    bool Mirrored;  // whether the expected text arrives
  };
  const Scenario scenarios[] = {
      {TXMPUpdatePolicy::upAddOrUpdate, false, true},     {TXMPUpdatePolicy::upAddOrUpdate, true, true},
      {TXMPUpdatePolicy::upUpdateExisting, false, false}, {TXMPUpdatePolicy::upUpdateExisting, true, true},
      {TXMPUpdatePolicy::upRemove, true, false},
  };
  for (const Scenario& s : scenarios) {
    TExifData data;
    if (s.Seeded) SeedXMP(data.XMPPacket(), c.Targets);
    data.SetXMPUpdatePolicy(s.Policy);
    c.Write(data);
    for (const TXMPMirror& target : c.Targets) {
      const auto expected = s.Mirrored ? c.Expected : std::nullopt;
      EXPECT_EQ(XMPValue(data.XMPPacket(), target.Kind, target.Name), expected)
          << c.Label << ": " << target.Name << " under policy " << static_cast<int>(s.Policy)
          << (s.Seeded ? ", seeded" : "");
    }
  }
}

}  // namespace vorlanth::test
