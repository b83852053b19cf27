/*
 * Edits an XMP property's value and sub-properties by changing its DOM element and its owned list
 * of sub-property objects together, so the two stay in step. The property's form decides where its
 * value lives: a simple property keeps a text node in FValueNode, while every other form keeps a
 * container element there whose children are the sub-property elements. SetForm rebuilds that
 * container and carries values across. ReadValue and WriteValue send alternatives to the
 * default-language item and split or join arrays at commas. UpdateSubProperty applies the packet's
 * update policy on top of these.
 */
#include <string>
#include <utility>
#include <vector>

#include "metadata/core/exceptions.h"
#include "metadata/xmp/xmp_namespaces.h"
#include "metadata/xmp/xmp_packet.h"
#include "metadata/xmp/xmp_property.h"
#include "platform/ascii_case.h"
#include "platform/unicode.h"

namespace vorlanth {

namespace {

// The RDF element that holds the sub-properties of a non-simple form; ordered arrays, and any
// other form, get rdf:Seq.
std::string_view ContainerName(TXMPPropertyForm form) {
  switch (form) {
    case TXMPPropertyForm::pfStructure:
      return "rdf:Description";
    case TXMPPropertyForm::pfAlternatives:
      return "rdf:Alt";
    case TXMPPropertyForm::pfUnorderedArray:
      return "rdf:Bag";
    default:
      return "rdf:Seq";
  }
}

// An empty prefix gives the bare local name: "" and "title" give "title", while "dc" gives
// "dc:title".
std::string QualifiedName(const std::string& prefix, std::string_view localName) {
  return prefix.empty() ? std::string(localName) : prefix + ":" + std::string(localName);
}

// Pieces end at every "," and ";"; the rest after the last separator is a
// piece only when it is not empty. Nothing is trimmed.
std::vector<std::u16string> SplitArrayValue(std::u16string_view value) {
  std::vector<std::u16string> pieces;
  std::size_t start = 0;
  // For u"a,,b;" the pieces are "a", "" and "b": the empty piece between two separators is kept,
  // but nothing follows the trailing ";".
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == u',' || value[i] == u';') {
      pieces.emplace_back(value.substr(start, i - start));
      start = i + 1;
    }
  }
  if (start < value.size()) pieces.emplace_back(value.substr(start));
  return pieces;
}

// The element of a new sub-property: a field in the namespace of the
// property's own element, or an item that carries the given language.
TDOMNode CreateSubPropertyElement(TXMPPropertyForm form, const TDOMNode& element, const std::string& name,
                                  bool withLanguage) {
  TDOMDocument& document = element.OwnerDocument();
  if (form == TXMPPropertyForm::pfStructure) {
    return document.CreateElementNS(element.NamespaceURI(), QualifiedName(element.Prefix(), name));
  }
  // Items of every non-structure form are rdf:li, and xml:lang is set only when withLanguage asks
  // for it.
  TDOMNode item = document.CreateElementNS(RDFNamespace, "rdf:li");
  if (withLanguage) item.SetAttributeNS(XMLNamespace, XMLLangAttribute, name);
  return item;
}

}  // namespace

void TXMPProperty::SetForm(TXMPPropertyForm form) {
  // For the same form nothing is rebuilt, so the existing sub-properties and DOM content stay as
  // they are.
  if (Form() == form) return;
  std::u16string text;
  std::vector<std::pair<std::u16string, std::u16string>> carried;
  if (form == TXMPPropertyForm::pfSimple) {
    // The value is read while the old form is still in place, because ReadValue dispatches on
    // Form().
    text = ReadValue();
  } else {
    for (const auto& item : LoadedSubProperties()) carried.emplace_back(item->Name(), item->ReadValue());
  }
  // Removing the old text node or container also detaches every sub-property element under it.
  if (FValueNode) {
    FElement.RemoveChild(FValueNode);
    FValueNode = {};
  }
  FForm = form;
  FSubProperties.clear();
  FSubPropertiesLoaded = true;
  if (form == TXMPPropertyForm::pfSimple) {
    // FValueNode is null at this point, so WriteValue appends a fresh text node.
    WriteValue(text);
    return;
  }
  TDOMNode container = FElement.OwnerDocument().CreateElementNS(RDFNamespace, ContainerName(form));
  FElement.AppendChild(container);
  // FValueNode must point at the container before AddSubProperty runs, because AddSubProperty
  // appends each new item element to it.
  FValueNode = container;
  for (const auto& [name, value] : carried) AddSubProperty(name).WriteValue(value);
}

// defaultValue is returned wherever no value exists: a simple property without a text node, any
// structure, or an empty array. An array with items "a" and "b" reads as u"a,b"; in a join of
// several items, each item is read without the caller's default.
std::u16string TXMPProperty::ReadValue(std::u16string_view defaultValue) {
  switch (Form()) {
    case TXMPPropertyForm::pfSimple:
      return FValueNode ? Utf8ToUtf16(FValueNode.NodeValue()) : std::u16string(defaultValue);
    case TXMPPropertyForm::pfStructure:
      return std::u16string(defaultValue);
    case TXMPPropertyForm::pfAlternatives:
      // FindOrAddSubProperty adds the default-language item when it is missing, so even reading
      // can add an element to the document.
      return FindOrAddSubProperty(XMPDefaultLanguage).ReadValue(defaultValue);
    default:
      break;
  }
  const TXMPPropertyList& items = LoadedSubProperties();
  if (items.empty()) return std::u16string(defaultValue);
  if (items.size() == 1) return items.front()->ReadValue(defaultValue);
  std::u16string joined = items.front()->ReadValue();
  for (std::size_t i = 1; i < items.size(); ++i) {
    joined += u',';
    joined += items[i]->ReadValue();
  }
  return joined;
}

void TXMPProperty::WriteValue(std::u16string_view value) {
  switch (Form()) {
    case TXMPPropertyForm::pfSimple:
      // The first write to a simple property appends a text node and keeps it as FValueNode.
      if (!FValueNode) {
        TDOMNode text = FElement.OwnerDocument().CreateTextNode(Utf16ToUtf8(value));
        FElement.AppendChild(text);
        FValueNode = text;
      } else if (FValueNode.NodeType() == TDOMNodeType::ntText) {
        FValueNode.SetNodeValue(Utf16ToUtf8(value));
      } else {
        // Content the model does not recognise (a structure in shorthand,
        // say) is neither overwritten nor silently left as it was.
        throw EInvalidXMPOperation(messages::SCannotWriteSingleValueToStructureProperty);
      }
      return;
    case TXMPPropertyForm::pfStructure:
      throw EInvalidXMPOperation(messages::SCannotWriteSingleValueToStructureProperty);
    case TXMPPropertyForm::pfAlternatives:
      // Only the default-language item is written, and it is added if missing; items in other
      // languages keep their values.
      FindOrAddSubProperty(XMPDefaultLanguage).WriteValue(value);
      return;
    default:
      break;
  }
  // The array is rewritten to exactly one item per piece. For example, u"x;y" on a three-item
  // array drops the last item, then writes "x" and "y" to the first two. An empty value gives no
  // pieces and empties the array.
  const std::vector<std::u16string> pieces = SplitArrayValue(value);
  SetSubPropertyCount(static_cast<int>(pieces.size()));
  // Indexing directly is only in range because SetSubPropertyCount has made the list size equal to
  // pieces.size().
  for (std::size_t i = 0; i < pieces.size(); ++i) FSubProperties[i]->WriteValue(pieces[i]);
}

void TXMPProperty::SetSubPropertyCount(int count) {
  // A negative count is treated as zero. An equal size returns before the form check, so asking
  // for the current count never throws.
  const std::size_t wanted = count < 0 ? 0 : static_cast<std::size_t>(count);
  TXMPPropertyList& items = LoadedSubProperties();
  if (wanted == items.size()) return;
  const TXMPPropertyForm form = Form();
  if (form == TXMPPropertyForm::pfSimple) throw EInvalidXMPOperation(messages::SSubPropertiesNotSupported);
  while (items.size() > wanted) RemoveSubPropertyAt(items.size() - 1);
  // New structure fields are all named NewSubProperty. Array items get no name; alternatives items
  // carry an empty xml:lang.
  const std::string name = form == TXMPPropertyForm::pfStructure ? "NewSubProperty" : "";
  while (items.size() < wanted) {
    TDOMNode element = CreateSubPropertyElement(form, FElement, name, form == TXMPPropertyForm::pfAlternatives);
    FValueNode.AppendChild(element);
    AppendSubProperty(element);
  }
}

TXMPProperty& TXMPProperty::AddSubProperty(std::u16string_view name) {
  const TXMPPropertyForm form = Form();
  // Called only for its side effect of loading the list before AppendSubProperty adds to it.
  LoadedSubProperties();
  if (form == TXMPPropertyForm::pfSimple) throw EInvalidXMPOperation(messages::SSubPropertiesNotSupported);
  // A structure field needs its field name and an alternatives item needs its language; bag and
  // sequence items may be unnamed.
  if (name.empty() && (form == TXMPPropertyForm::pfStructure || form == TXMPPropertyForm::pfAlternatives)) {
    throw EInvalidXMPOperation(messages::SSubPropertiesMustBeNamed);
  }
  // withLanguage is always true here, so an array item added with a name carries that name as its
  // xml:lang.
  TDOMNode element = CreateSubPropertyElement(form, FElement, Utf16ToUtf8(name), true);
  FValueNode.AppendChild(element);
  return AppendSubProperty(element);
}

TXMPProperty* TXMPProperty::FindSubProperty(std::u16string_view name) {
  const TXMPPropertyForm form = Form();
  const std::string wanted = Utf16ToUtf8(name);
  for (const auto& item : LoadedSubProperties()) {
    const TDOMNode& element = item->Element();
    // Structures match the local name exactly. Alternatives match li elements by xml:lang ignoring
    // ASCII case, so "EN-us" finds "en-US". Bags and sequences never match.
    if (form == TXMPPropertyForm::pfStructure && element.LocalName() == wanted) return item.get();
    if (form == TXMPPropertyForm::pfAlternatives && element.LocalName() == "li" &&
        SameTextIgnoringAsciiCase(element.GetAttribute(XMLLangAttribute), wanted)) {
      return item.get();
    }
  }
  return nullptr;
}

TXMPProperty& TXMPProperty::FindOrAddSubProperty(std::u16string_view name) {
  // Looking the name up first keeps repeated calls from adding duplicate items.
  if (TXMPProperty* found = FindSubProperty(name)) return *found;
  return AddSubProperty(name);
}

bool TXMPProperty::RemoveSubProperty(std::u16string_view name) {
  TXMPPropertyList& items = LoadedSubProperties();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Matches on each entry's Name() and removes only the first match; returns false when nothing
    // matches.
    if (items[i]->Name() == name) {
      RemoveSubPropertyAt(i);
      return true;
    }
  }
  return false;
}

void TXMPProperty::RemoveSubPropertyAt(std::size_t index) {
  // The index is not checked here. The DOM element is detached first, then the owning entry is
  // erased, which destroys that sub-property object.
  FValueNode.RemoveChild(FSubProperties[index]->Element());
  FSubProperties.erase(FSubProperties.begin() + static_cast<std::ptrdiff_t>(index));
}

void TXMPProperty::UpdateSubProperty(std::u16string_view name, TXMPPropertyForm form, std::u16string_view value) {
  const TXMPUpdatePolicy policy = FSchema->Owner().UpdatePolicy();
  // An empty value means removal under every policy.
  if (policy == TXMPUpdatePolicy::upRemove || value.empty()) {
    RemoveSubProperty(name);
    return;
  }
  TXMPProperty* item = FindSubProperty(name);
  if (!item) {
    // With upUpdateExisting a missing sub-property stays missing. Otherwise a simple or array
    // parent is first turned into a structure, with its items carried across by SetForm.
    if (policy == TXMPUpdatePolicy::upUpdateExisting) return;
    if (Form() != TXMPPropertyForm::pfStructure && Form() != TXMPPropertyForm::pfAlternatives) {
      SetForm(TXMPPropertyForm::pfStructure);
    }
    item = &AddSubProperty(name);
  }
  // The form is set before the value so that WriteValue dispatches on the requested form.
  item->SetForm(form);
  item->WriteValue(value);
}

void TXMPProperty::UpdateSubProperty(std::u16string_view name, std::int32_t value) {
  // The value is written in decimal; for example, -5 becomes u"-5".
  UpdateSubProperty(name, TXMPPropertyForm::pfSimple, Utf8ToUtf16(std::to_string(value)));
}

void TXMPProperty::UpdateSubProperty(std::u16string_view name, bool value) {
  // Booleans are written as the words True and False.
  UpdateSubProperty(name, TXMPPropertyForm::pfSimple, value ? u"True" : u"False");
}

}  // namespace vorlanth
