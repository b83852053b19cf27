/*
 * Verifies a cleaned HEIF by parsing the written output again and comparing it with the parsed
 * source under the same rules. An unchanged copy must match the source's top-level boxes and meta
 * bytes exactly. A changed one must hold no item or property that the rules remove, the same kept
 * property bytes in the same order, no uuid box when everything is removed, and the same primary
 * item and kept items. Kept items are compared by type, data length and property ties renumbered
 * to the kept list. An unchanged-copy mismatch raises EWriteError; every other failure goes
 * through Fail.
 */
#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "metadata/core/exceptions.h"
#include "metadata/core/message_format.h"
#include "metadata/core/messages.h"
#include "metadata/heif/heif_layout.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

// Wraps each reason in the failed-check message, so every refusal of the output reads alike.
[[noreturn]] void Fail(const std::string& reason) {
  throw EPictureStructureError(WithText(messages::SCleanedFileFailedCheck, reason));
}

// A property tie as a cleaning must keep it: the property's place among
// those the rules keep (1-based; 0 ties to none, a place past them stays
// that far past them).
using TKeptLink = std::pair<bool, std::size_t>;

// An item's ties to the properties the rules keep; keptUpTo[i] counts the
// properties kept among the first i.
std::vector<TKeptLink> KeptLinks(const THEIFMeta& meta, const std::vector<std::size_t>& keptUpTo,
                                 const THEIFAssociation* association, const TCleaningRules& rules) {
  std::vector<TKeptLink> links;
  if (!association) return links;
  for (const THEIFPropertyLink& link : association->Links) {
    const std::size_t count = meta.Properties.size();
    // Index 0 ties to no property and stays 0 through any cleaning.
    if (link.Index == 0) {
      links.emplace_back(link.Essential, 0);
    } else if (link.Index > count) {
      // An index past the property list cannot be resolved, so it keeps its distance beyond the
      // kept ones: with 5 properties of which 3 are kept, index 7 becomes 3 + 2 = 5.
      links.emplace_back(link.Essential, keptUpTo[count] + (link.Index - count));
    } else if (!HEIFPropertyRemoved(meta.Properties[link.Index - 1], rules)) {
      // Gives the 1-based place among the kept properties: if properties 1 and 3 of three are
      // kept, index 3 maps to keptUpTo[3] = 2.
      links.emplace_back(link.Essential, keptUpTo[link.Index]);
    }
  }
  return links;
}

// What must come through a cleaning: each item kept, its type, the
// length of its data and its property ties, in order.
using TItemSummary = std::tuple<std::uint32_t, std::string, std::uint64_t, std::vector<TKeptLink>>;

std::vector<TItemSummary> KeptItems(const THEIFSource& source, const TCleaningRules& rules) {
  const THEIFMeta& meta = source.Meta;
  // Keyed by item ID; emplace keeps the first association when an ID appears twice.
  std::map<std::uint32_t, const THEIFAssociation*> associations;
  for (const THEIFAssociation& association : meta.Associations) associations.emplace(association.ItemId, &association);
  // Holds prefix counts with keptUpTo[0] = 0, so it has one more entry than there are properties.
  std::vector<std::size_t> keptUpTo(meta.Properties.size() + 1);
  for (std::size_t i = 0; i < meta.Properties.size(); ++i) {
    keptUpTo[i + 1] = keptUpTo[i] + (HEIFPropertyRemoved(meta.Properties[i], rules) ? 0 : 1);
  }
  std::vector<TItemSummary> items;
  for (const THEIFItem& item : meta.Items) {
    if (HEIFItemRemoved(meta, item, rules)) continue;
    const THEIFLocation* location = meta.Location(item.Id);
    const auto association = associations.find(item.Id);
    // An item without a location records length 0; a located one takes its length within the space
    // that SpaceOf picks for it.
    items.emplace_back(
        item.Id, item.Type, location ? location->Length(meta.SpaceOf(*location, source.FileSize)) : 0,
        KeptLinks(meta, keptUpTo, association == associations.end() ? nullptr : association->second, rules));
  }
  return items;
}

// The properties the rules keep, their bytes in order.
std::vector<std::span<const std::uint8_t>> KeptProperties(const THEIFMeta& meta, const TCleaningRules& rules) {
  std::vector<std::span<const std::uint8_t>> properties;
  for (const THEIFBox& property : meta.Properties) {
    if (!HEIFPropertyRemoved(property, rules)) properties.push_back(meta.BytesOf(property));
  }
  return properties;
}

}  // namespace

void CheckCleanedHEIF(TStream& output, const THEIFSource& source, const TCleanedHead& cleaned,
                      const TCleaningRules& rules) {
  THEIFSource written;
  try {
    // Output that cannot be parsed is reported through the failed-check message, with the parser's
    // reason.
    written = ReadHEIFSource(output);
  } catch (const EPictureStructureError& e) {
    Fail(e.Message());
  }
  if (!cleaned.Changed) {
    // THEIFBox compares all its fields, so any shift in offset, size or header form counts as a
    // difference.
    if (written.Boxes != source.Boxes || written.Meta.Bytes != source.Meta.Bytes) {
      throw EWriteError("The copy is not its source");
    }
    return;
  }
  // Any item the rules would still remove means the cleaning left it behind; Exif items get their
  // own message.
  for (const THEIFItem& item : written.Meta.Items) {
    if (!HEIFItemRemoved(written.Meta, item, rules)) continue;
    Fail(HEIFItemRole(written.Meta, item) == THEIFItemRole::hrExif
             ? std::string(messages::SCheckExifLeft)
             : WithText(messages::SCheckSegmentLeft, item.Kind()));
  }
  for (const THEIFBox& property : written.Meta.Properties) {
    if (HEIFPropertyRemoved(property, rules)) Fail(WithText(messages::SCheckSegmentLeft, TypeText(property.Type)));
  }
  const auto sourceProperties = KeptProperties(source.Meta, rules);
  const auto writtenProperties = KeptProperties(written.Meta, rules);
  // Compares the count and the bytes of each kept property, so a kept property that was changed,
  // dropped or reordered fails the check.
  if (!std::equal(sourceProperties.begin(), sourceProperties.end(), writtenProperties.begin(), writtenProperties.end(),
                  [](auto a, auto b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); })) {
    Fail(messages::SCheckItemPropertiesLost);
  }
  for (const THEIFBox& box : written.Boxes) {
    // uuid boxes are checked only at the top level, and only when the rules remove everything.
    if (rules.RemoveEverything && box.Type == "uuid") Fail(WithText(messages::SCheckSegmentLeft, "uuid"));
  }
  // Summaries compare in item order, so kept items must keep their order as well as their IDs,
  // types, data lengths and renumbered ties.
  if (written.Meta.PrimaryItem != source.Meta.PrimaryItem || KeptItems(written, rules) != KeptItems(source, rules)) {
    Fail(messages::SCheckPictureItemsLost);
  }
}

}  // namespace vorlanth
