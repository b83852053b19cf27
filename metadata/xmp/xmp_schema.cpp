/*
 * Keeps the properties of one XMP namespace, each an owned TXMPProperty wrapping an element of the
 * packet's document. AddProperty creates a new element under the description element and passes it
 * to AddPropertyFromElement, which also wraps elements already present in the document.
 * FindProperty and RemoveProperty match on local names, and removal takes the element out of the
 * DOM as well as out of the list.
 */
#include "metadata/xmp/xmp_schema.h"

#include <cassert>

#include "metadata/core/exceptions.h"
#include "metadata/xmp/xmp_namespaces.h"
#include "platform/exceptions.h"

namespace vorlanth {

TXMPSchema::TXMPSchema(TXMPPacket& owner, std::string namespaceURI, TDOMNode descriptionElement)
    : FDescriptionElement(std::move(descriptionElement)), FOwner(&owner), FNamespaceURI(std::move(namespaceURI)) {
  // A schema needs a description element and a non-empty namespace.
  assert(FDescriptionElement && !FNamespaceURI.empty());
  if (const TXMPKnownSchemaInfo* known = FindKnownSchema(FNamespaceURI)) {
    FKind = known->Kind;
    FPreferredPrefix = known->PreferredPrefix;
    // A prefix the file binds to another namespace keeps its meaning:
    // rebinding it would move the file's own properties into this schema
    // and could give an element two attributes of the same name.
    const auto bound = FDescriptionElement.LookupNamespaceURI(FPreferredPrefix);
    // The declaration is written only when the prefix is unbound, or is already bound to this same
    // namespace.
    if (!bound || *bound == known->URI) {
      FDescriptionElement.SetAttributeNS(XMLNSNamespace, "xmlns:" + FPreferredPrefix, known->URI);
    }
  }
}

TXMPSchema::~TXMPSchema() = default;

TXMPProperty& TXMPSchema::Properties(int index) {
  // Indexes outside 0 .. size - 1 are rejected before the unsigned cast.
  CheckListIndex(index, static_cast<long long>(FProperties.size()));
  return *FProperties[static_cast<std::size_t>(index)];
}

std::shared_ptr<IXMPPropertyIterator> TXMPSchema::GetEnumerator() {
  // The enumerator walks FProperties itself, so it must not outlive this schema.
  return std::make_shared<TXMPPropertyEnumerator>(FProperties);
}

TXMPProperty& TXMPSchema::AddProperty(std::string_view name) {
  // Without a prefix no qualified name can be formed. The prefix comes from the known-schema
  // table, from SetPreferredPrefix, or from the first element wrapped.
  if (FPreferredPrefix.empty()) throw EInvalidXMPOperation(messages::SPreferredPrefixMustBeSet);
  TDOMNode element =
      FDescriptionElement.OwnerDocument().CreateElementNS(FNamespaceURI, FPreferredPrefix + ":" + std::string(name));
  FDescriptionElement.AppendChild(element);
  return AddPropertyFromElement(element);
}

TXMPProperty* TXMPSchema::FindProperty(std::string_view name) {
  for (const auto& property : FProperties) {
    if (property->Element().LocalName() == name) return property.get();
  }
  return nullptr;
}

bool TXMPSchema::RemoveProperty(std::string_view name) {
  if (name.empty()) return false;
  for (auto it = FProperties.begin(); it != FProperties.end(); ++it) {
    const TDOMNode& element = (*it)->Element();
    if (element.LocalName() != name) continue;
    // An element with no parent has no DOM to leave, so only the list entry goes.
    if (TDOMNode parent = element.ParentNode()) parent.RemoveChild(element);
    FProperties.erase(it);
    return true;
  }
  return false;
}

TXMPProperty& TXMPSchema::AddPropertyFromElement(const TDOMNode& element) {
  // The first element wrapped decides the prefix of a schema that has none: a custom namespace
  // read as ns1:x gives new properties the prefix ns1.
  if (FPreferredPrefix.empty()) FPreferredPrefix = element.Prefix();
  FProperties.push_back(std::make_unique<TXMPProperty>(*this, nullptr, element));
  return *FProperties.back();
}

}  // namespace vorlanth
