/*
 * Treats each property as a lazy view of its element. Form scans the element's children once and
 * caches both the form and the value node. LoadedSubProperties builds the child property objects
 * from that value node once, on first use of SubProperties, SubPropertyCount or the enumerator.
 * Name and Form both consult the parent's cached form, so a child's reading depends on how its
 * parent was classified.
 */
#include "metadata/xmp/xmp_property.h"

#include <cassert>

#include "metadata/xmp/xmp_namespaces.h"
#include "platform/exceptions.h"
#include "platform/unicode.h"

namespace vorlanth {

namespace {

// An element is recognised by its qualified name as written, so RDF
// containers count only under the prefix "rdf".
TXMPPropertyForm FormOfContainer(const TDOMNode& element) {
  const std::string name = element.NodeName();
  if (name == "rdf:Alt") return TXMPPropertyForm::pfAlternatives;
  if (name == "rdf:Bag") return TXMPPropertyForm::pfUnorderedArray;
  if (name == "rdf:Seq") return TXMPPropertyForm::pfOrderedArray;
  if (name == "rdf:Description") return TXMPPropertyForm::pfStructure;
  return TXMPPropertyForm::pfSimple;
}

}  // namespace

TXMPProperty& TXMPPropertyEnumerator::Current() {
  // An index outside the list raises through CheckListIndex.
  CheckListIndex(FIndex, static_cast<long long>(FList->size()));
  return *(*FList)[static_cast<std::size_t>(FIndex)];
}

// The index is advanced before the test, so the call returns false once the index reaches the list
// size.
bool TXMPPropertyEnumerator::MoveNext() { return ++FIndex < static_cast<int>(FList->size()); }

TXMPProperty::TXMPProperty(TXMPSchema& schema, TXMPProperty* parentProperty, TDOMNode element)
    : FElement(std::move(element)), FParentProperty(parentProperty), FSchema(&schema) {
  // Every property needs an element; the parent is null only for a top-level property.
  assert(FElement);
}

TXMPProperty::~TXMPProperty() = default;

const TDOMNode& TXMPProperty::ValueNode() {
  // FValueNode is filled in as a side effect of Form, so Form must run before it is read.
  Form();
  return FValueNode;
}

std::u16string TXMPProperty::Name() {
  // Top-level properties and structure fields are named by their local name, alternatives by
  // xml:lang (such as "x-default"), and array items get the empty text.
  if (!FParentProperty || FParentProperty->Form() == TXMPPropertyForm::pfStructure) {
    return Utf8ToUtf16(FElement.LocalName());
  }
  if (FParentProperty->Form() == TXMPPropertyForm::pfAlternatives) {
    return Utf8ToUtf16(FElement.GetAttribute(XMLLangAttribute));
  }
  return {};
}

TXMPPropertyForm TXMPProperty::Form() {
  if (FFormKnown) return FForm;
  FFormKnown = true;
  FForm = TXMPPropertyForm::pfSimple;
  // Items of arrays and alternatives are always simple: an element inside
  // one is passed over in favour of the item's text.
  const bool mayHaveContainer = !FParentProperty || FParentProperty->Form() == TXMPPropertyForm::pfStructure;
  // Comments and other node kinds are passed over. Inside an array item an element does not stop
  // the scan, so text after it becomes the value node; with no such text FValueNode ends empty and
  // the form stays simple.
  for (FValueNode = FElement.FirstChild(); FValueNode; FValueNode = FValueNode.NextSibling()) {
    const TDOMNodeType type = FValueNode.NodeType();
    if (type == TDOMNodeType::ntElement && mayHaveContainer) {
      FForm = FormOfContainer(FValueNode);
      break;
    }
    if (type == TDOMNodeType::ntText) break;
  }
  return FForm;
}

TXMPPropertyList& TXMPProperty::LoadedSubProperties() {
  if (FSubPropertiesLoaded) return FSubProperties;
  FSubPropertiesLoaded = true;
  const TXMPPropertyForm form = Form();
  // A simple property keeps an empty list, and it is marked as loaded.
  if (form == TXMPPropertyForm::pfSimple) return FSubProperties;
  for (TDOMNode child = FValueNode.FirstChild(); child; child = child.NextSibling()) {
    if (child.NodeType() != TDOMNodeType::ntElement) continue;
    // A structure takes every child element as a field. Arrays take only rdf:li children, and
    // alternatives take only rdf:li children that carry xml:lang.
    if (form != TXMPPropertyForm::pfStructure) {
      if (child.NodeName() != "rdf:li") continue;
      if (form == TXMPPropertyForm::pfAlternatives && !child.FindAttribute(XMLLangAttribute)) continue;
    }
    AppendSubProperty(child);
  }
  return FSubProperties;
}

TXMPProperty& TXMPProperty::AppendSubProperty(const TDOMNode& element) {
  // Each sub-property shares this property's schema and has it as parent, which its Name and Form
  // consult.
  FSubProperties.push_back(std::make_unique<TXMPProperty>(*FSchema, this, element));
  return *FSubProperties.back();
}

TXMPProperty& TXMPProperty::SubProperties(int index) {
  TXMPPropertyList& list = LoadedSubProperties();
  // The index is checked against the count after loading, so the first access builds the list.
  CheckListIndex(index, static_cast<long long>(list.size()));
  return *list[static_cast<std::size_t>(index)];
}

int TXMPProperty::SubPropertyCount() { return static_cast<int>(LoadedSubProperties().size()); }

std::shared_ptr<IXMPPropertyIterator> TXMPProperty::GetEnumerator() {
  // Loads the sub-properties first, so the enumerator starts with the full list.
  return std::make_shared<TXMPPropertyEnumerator>(LoadedSubProperties());
}

}  // namespace vorlanth
