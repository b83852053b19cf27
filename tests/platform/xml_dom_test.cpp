/*
 * Tests the DOM: parsing bytes into a document, walking and editing its nodes, and serialising it
 * back to UTF-8. Parse returns null rather than throwing on input that is not
 * namespace-well-formed, while a refused edit raises EDOMError and leaves the tree as it was. When
 * nodes are appended or attributes and declarations are set, every node's namespace stays
 * resolved. Only the declarations the output needs are added, so a reparse lands each node in the
 * same namespace. The hostile-input tests check that external entities and subsets are never read
 * and that entity references are not multiplied out.
 */
#include "platform/xml_dom.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/memory_stream.h"
#include "tests/support/bytes.h"

namespace vorlanth {
namespace {

using test::BytesOf;

// Parses through the default implementation; a null result means the input was refused.
std::shared_ptr<TDOMDocument> Parse(std::string_view text) {
  return TDOMImplementation::Default().ParseDocument(BytesOf(text));
}

// Serialises into memory and returns the bytes as a string for exact comparison with the expected
// XML.
std::string Serialise(const TDOMDocument& document) {
  TMemoryStream stream;
  document.SaveToStream(stream);
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// Collects the node's children in order by following FirstChild and then NextSibling until a null
// node is reached.
std::vector<TDOMNode> Children(const TDOMNode& node) {
  std::vector<TDOMNode> children;
  for (TDOMNode child = node.FirstChild(); child; child = child.NextSibling()) children.push_back(child);
  return children;
}

// Returns the first element among the document node's children, skipping top-level instructions
// and comments, or a default (null) node if there is no element.
TDOMNode RootElement(TDOMDocument& document) {
  for (const TDOMNode& node : Children(document.DocumentNode())) {
    if (node.NodeType() == TDOMNodeType::ntElement) return node;
  }
  return {};
}

TEST(DOMParse, DropsWhitespaceTextAndKeepsCommentsAndInstructions) {
  auto document = Parse(
      "<?xpacket begin='' id='x'?>\n<a:r xmlns:a='urn:a'>\n  <!-- note -->\n  <?app data?>\n"
      "  <a:b> x </a:b>\n  <a:c>\n\t\r\n</a:c>\n</a:r>\n<?xpacket end='w'?>");
  ASSERT_TRUE(document);

  const auto top = Children(document->DocumentNode());
  // Whitespace-only text between top-level items is dropped, so the document node holds just the
  // two xpacket instructions and the root element.
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].NodeType(), TDOMNodeType::ntProcessingInstruction);
  EXPECT_EQ(top[0].NodeName(), "xpacket");
  EXPECT_EQ(top[0].NodeValue(), "begin='' id='x'");
  EXPECT_EQ(top[2].NodeValue(), "end='w'");

  const auto inner = Children(top[1]);
  // The whitespace between the root's children is dropped, while the comment, the instruction and
  // both elements stay, giving four.
  ASSERT_EQ(inner.size(), 4u);
  EXPECT_EQ(inner[0].NodeType(), TDOMNodeType::ntComment);
  EXPECT_EQ(inner[0].NodeValue(), " note ");
  EXPECT_EQ(inner[1].NodeType(), TDOMNodeType::ntProcessingInstruction);
  const auto text = Children(inner[2]);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].NodeType(), TDOMNodeType::ntText);
  // Text that is not whitespace-only keeps its surrounding spaces.
  EXPECT_EQ(text[0].NodeValue(), " x ");
  // a:c held only a tab, a CR and an LF, and that text was dropped, leaving it no child.
  EXPECT_FALSE(inner[3].FirstChild());
}

TEST(DOMParse, FailsWithoutThrowingOnInputThatIsNotNamespaceWellFormed) {
  // Each case is refused: empty or blank input, an unclosed or mismatched tag, two roots, no
  // element at all, an undeclared prefix, an attribute repeated by name or by namespace and local
  // name, and a NUL character.
  const std::string_view cases[] = {
      "",
      "   ",
      "<a>",
      "<a></b>",
      "<a/><b/>",
      "plain text",
      "<p:a/>",  // undeclared prefix
      "<a x='1' x='2'/>",
      "<a xmlns:p='urn:1' xmlns:q='urn:1' p:x='1' q:x='2'/>",  // one attribute twice
      std::string_view("<a>\0</a>", 8),
  };
  for (auto text : cases) {
    EXPECT_EQ(Parse(text), nullptr) << text;
  }
}

TEST(DOMNode, NamesAndNamespacesAsWritten) {
  auto document = Parse("<r xmlns='urn:default' xmlns:p='urn:p'><p:e/><e/></r>");
  ASSERT_TRUE(document);
  const TDOMNode root = RootElement(*document);
  const auto children = Children(root);

  EXPECT_EQ(root.NodeName(), "r");
  EXPECT_EQ(root.Prefix(), "");
  EXPECT_EQ(root.NamespaceURI(), "urn:default");
  EXPECT_EQ(children[0].NodeName(), "p:e");
  EXPECT_EQ(children[0].LocalName(), "e");
  EXPECT_EQ(children[0].Prefix(), "p");
  EXPECT_EQ(children[0].NamespaceURI(), "urn:p");
  EXPECT_EQ(children[1].NamespaceURI(), "urn:default");
  EXPECT_EQ(children[0].LookupNamespaceURI("p"), "urn:p");
  // An unprefixed element takes the default namespace, which is looked up with the empty prefix.
  EXPECT_EQ(children[1].LookupNamespaceURI(""), "urn:default");
  // The xml prefix is bound without any declaration.
  EXPECT_EQ(root.LookupNamespaceURI("xml"), "http://www.w3.org/XML/1998/namespace");
  // An unbound prefix gives nullopt, not an empty string.
  EXPECT_EQ(root.LookupNamespaceURI("q"), std::nullopt);
  EXPECT_EQ(children[0].ParentNode(), root);
  EXPECT_EQ(root.ParentNode(), document->DocumentNode());
}

TEST(DOMSerialise, WritesUtf8WithoutDeclarationAndEscapesAsXmlRequires) {
  // Latin-1 input: the output is UTF-8 and carries no declaration that
  // would claim another encoding.
  auto document = TDOMImplementation::Default().ParseDocument(
      test::Concat({BytesOf("<?xml version='1.0' encoding='ISO-8859-1'?><r a='&quot;&lt;&amp;'>caf"),
                    test::MakeBytes({0xE9}), BytesOf(" &lt;&amp;&gt;<![CDATA[<raw>]]></r>")}));
  ASSERT_TRUE(document);
  // The one Latin-1 byte after caf becomes its two-byte UTF-8 form, and the declaration is left
  // out. The quote, < and & stay escaped in the attribute, > in text is written as &gt;, and the
  // CDATA section stays CDATA.
  EXPECT_EQ(Serialise(*document), "<r a=\"&quot;&lt;&amp;\">caf\xC3\xA9 &lt;&amp;&gt;<![CDATA[<raw>]]></r>\n");
}

TEST(DOMSerialise, KeepsEveryNodeInDocumentOrder) {
  const std::string text =
      "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
      "<x:r xmlns:x=\"urn:x\" x:k=\"v\"><!--c--><?pi d?><x:e>t</x:e><f/></x:r>\n"
      "<?xpacket end=\"w\"?>\n";
  auto document = Parse(text);
  ASSERT_TRUE(document);
  // The input already uses double quotes and has no whitespace inside the root, so serialising
  // reproduces it byte for byte, including the newlines between top-level items.
  EXPECT_EQ(Serialise(*document), text);
}

TEST(DOMNode, DetachedNodesStayUsableAfterEveryOtherHandleIsGone) {
  TDOMNode removed;
  TDOMNode created;
  {
    // removed and created outlive the pointer that Parse returned, and both must keep their
    // subtrees, names and namespaces.
    auto document = Parse("<r xmlns:p='urn:p'><p:e p:a='1'>text<p:f>deep</p:f></p:e></r>");
    ASSERT_TRUE(document);
    TDOMNode root = RootElement(*document);
    removed = root.FirstChild();
    // After the removal the root keeps only its xmlns:p declaration, which the last check confirms
    // through OwnerDocument.
    root.RemoveChild(removed);
    created = document->CreateElementNS("urn:q", "q:new");
    created.AppendChild(document->CreateTextNode("fresh"));
  }
  EXPECT_EQ(removed.NodeName(), "p:e");
  EXPECT_EQ(removed.NamespaceURI(), "urn:p");
  EXPECT_EQ(removed.GetAttribute("p:a"), "1");
  EXPECT_EQ(removed.FirstChild().NodeValue(), "text");
  EXPECT_EQ(removed.FirstChild().NextSibling().FirstChild().NodeValue(), "deep");
  EXPECT_FALSE(removed.ParentNode());
  EXPECT_EQ(created.NamespaceURI(), "urn:q");
  EXPECT_EQ(created.FirstChild().NodeValue(), "fresh");
  EXPECT_EQ(Serialise(removed.OwnerDocument()), "<r xmlns:p=\"urn:p\"/>\n");
}

TEST(DOMNode, AttributesListsEveryAttributeWithItsNamespaceButNoDeclaration) {
  auto document = Parse("<r xmlns:p='urn:p' xmlns='urn:default' p:a='1' plain='&amp;x' xml:lang='de'/>");
  ASSERT_TRUE(document);
  const auto attributes = RootElement(*document).Attributes();
  // Of the five attributes written, the two namespace declarations are left out, leaving three.
  ASSERT_EQ(attributes.size(), 3u);
  EXPECT_EQ(attributes[0].NamespaceURI, "urn:p");
  EXPECT_EQ(attributes[0].QualifiedName(), "p:a");
  EXPECT_EQ(attributes[0].LocalName, "a");
  EXPECT_EQ(attributes[0].Value, "1");
  // An attribute without prefix is in no namespace, whatever the default one is.
  EXPECT_EQ(attributes[1].NamespaceURI, "");
  EXPECT_EQ(attributes[1].QualifiedName(), "plain");
  // Value holds the text with its entity references decoded.
  EXPECT_EQ(attributes[1].Value, "&x");
  EXPECT_EQ(attributes[2].NamespaceURI, "http://www.w3.org/XML/1998/namespace");
  EXPECT_EQ(attributes[2].QualifiedName(), "xml:lang");
}

TEST(DOMNode, TextNodesAppendedSideBySideStaySeparate) {
  auto document = Parse("<r/>");
  TDOMNode root = RootElement(*document);
  TDOMNode first = document->CreateTextNode("a");
  TDOMNode second = document->CreateTextNode("b");
  root.AppendChild(first);
  root.AppendChild(second);
  second.SetNodeValue("c");
  EXPECT_EQ(first.NodeValue(), "a");
  EXPECT_EQ(first.NextSibling(), second);
  // The two text nodes stay separate siblings rather than being merged, so the change to the
  // second one shows in the output as ac.
  EXPECT_EQ(Serialise(*document), "<r>ac</r>\n");
}

TEST(DOMNode, AppendedElementsDeclareOnlyTheNamespacesNotInScope) {
  struct Case {
    const char* namespaceURI;
    const char* qualifiedName;
    const char* expected;
  };
  // In each case, r binds p to urn:p. The appended element gets a declaration only where its
  // prefix is not already bound to its namespace there. The child f never needs its own, because
  // it inherits from e.
  const Case cases[] = {
      {"urn:p", "p:e", "<r xmlns:p=\"urn:p\"><p:e><p:f/></p:e></r>\n"},
      {"urn:q", "q:e", "<r xmlns:p=\"urn:p\"><q:e xmlns:q=\"urn:q\"><q:f/></q:e></r>\n"},
      // The prefix means another namespace where the element lands.
      {"urn:other", "p:e", "<r xmlns:p=\"urn:p\"><p:e xmlns:p=\"urn:other\"><p:f/></p:e></r>\n"},
      {"urn:d", "e", "<r xmlns:p=\"urn:p\"><e xmlns=\"urn:d\"><f/></e></r>\n"},
  };
  for (const auto& c : cases) {
    auto document = Parse("<r xmlns:p='urn:p'/>");
    TDOMNode element = document->CreateElementNS(c.namespaceURI, c.qualifiedName);
    // A grandchild added while its parent is still detached resolves with it.
    const std::string childName = std::string(c.qualifiedName).replace(std::string(c.qualifiedName).size() - 1, 1, "f");
    TDOMNode child = document->CreateElementNS(c.namespaceURI, childName);
    element.AppendChild(child);
    RootElement(*document).AppendChild(element);
    EXPECT_EQ(Serialise(*document), c.expected) << c.qualifiedName;
    EXPECT_EQ(child.NamespaceURI(), c.namespaceURI);

    // Reparsing the output shows that the added declarations put the grandchild back in the
    // intended namespace.
    auto reparsed = Parse(Serialise(*document));
    ASSERT_TRUE(reparsed);
    EXPECT_EQ(RootElement(*reparsed).FirstChild().FirstChild().NamespaceURI(), c.namespaceURI);
  }
}

TEST(DOMNode, SettingANamespaceDeclarationReplacesTheOneOfThatPrefix) {
  auto document = Parse("<r xmlns:p='URN:OLD' xmlns:q='urn:q'><p:e p:a='1'/></r>");
  TDOMNode root = RootElement(*document);
  // Setting xmlns:p on r replaces the old binding in place, ahead of xmlns:q, and the p:e child
  // now resolves to urn:new.
  root.SetAttributeNS("http://www.w3.org/2000/xmlns/", "xmlns:p", "urn:new");
  EXPECT_EQ(root.FirstChild().NamespaceURI(), "urn:new");
  EXPECT_EQ(Serialise(*document), "<r xmlns:p=\"urn:new\" xmlns:q=\"urn:q\"><p:e p:a=\"1\"/></r>\n");
}

TEST(DOMNode, ANewDeclarationRebindsTheNodesBelowThatUseItsPrefix) {
  auto document = Parse("<r xmlns:p='urn:outer'><d><p:e p:a='1'/></d><p:sibling/></r>");
  TDOMNode root = RootElement(*document);
  TDOMNode description = root.FirstChild();
  // The new declaration on d shadows the outer p for d's subtree only, so the sibling outside d
  // keeps urn:outer.
  description.SetAttributeNS("http://www.w3.org/2000/xmlns/", "xmlns:p", "urn:inner");
  EXPECT_EQ(description.FirstChild().NamespaceURI(), "urn:inner");
  EXPECT_EQ(description.NextSibling().NamespaceURI(), "urn:outer");
  const std::string text = Serialise(*document);
  EXPECT_EQ(text, "<r xmlns:p=\"urn:outer\"><d xmlns:p=\"urn:inner\"><p:e p:a=\"1\"/></d><p:sibling/></r>\n");
  auto reparsed = Parse(text);
  EXPECT_EQ(RootElement(*reparsed).FirstChild().FirstChild().NamespaceURI(), "urn:inner");
}

TEST(DOMNode, SetAttributeAddsOrReplacesByNamespaceAndLocalName) {
  auto document = Parse("<r xmlns:rdf='urn:rdf' rdf:about='old'/>");
  TDOMNode root = RootElement(*document);
  root.SetAttributeNS("urn:rdf", "rdf:about", "new \"<&>\"");
  root.SetAttributeNS("http://www.w3.org/XML/1998/namespace", "xml:lang", "x-default");
  root.SetAttributeNS("", "plain", "");
  // f is bound nowhere, so setting f:a adds xmlns:f. The output lists declarations first, in the
  // order they were added, then the other attributes, with rdf:about replaced where it stood.
  root.SetAttributeNS("urn:fresh", "f:a", "1");
  EXPECT_EQ(root.GetAttribute("rdf:about"), "new \"<&>\"");
  EXPECT_EQ(root.FindAttribute("xml:lang"), "x-default");
  EXPECT_EQ(root.FindAttribute("plain"), "");
  EXPECT_EQ(root.FindAttribute("missing"), std::nullopt);
  // FindAttribute tells a missing attribute (nullopt) apart from an empty one, while GetAttribute
  // gives an empty string for both.
  EXPECT_EQ(root.GetAttribute("missing"), "");
  EXPECT_EQ(Serialise(*document),
            "<r xmlns:rdf=\"urn:rdf\" xmlns:f=\"urn:fresh\" rdf:about=\"new &quot;&lt;&amp;&gt;&quot;\" "
            "xml:lang=\"x-default\" plain=\"\" f:a=\"1\"/>\n");
}

TEST(DOMNode, AttributesOfADetachedElementResolveWhenItIsAppended) {
  auto document = Parse("<r xmlns:a='urn:a'/>");
  TDOMNode element = document->CreateElementNS("urn:a", "a:e");
  element.SetAttributeNS("http://www.w3.org/XML/1998/namespace", "xml:lang", "en");
  element.SetAttributeNS("urn:a", "a:x", "1");
  element.SetAttributeNS("urn:b", "b:y", "2");
  // At the append, a and xml are already bound above, so the element gains only xmlns:b, placed
  // ahead of its other attributes.
  RootElement(*document).AppendChild(element);
  EXPECT_EQ(Serialise(*document),
            "<r xmlns:a=\"urn:a\"><a:e xmlns:b=\"urn:b\" xml:lang=\"en\" a:x=\"1\" b:y=\"2\"/></r>\n");
}

TEST(DOMNode, RefusesWhatWouldBreakTheDocument) {
  auto document = Parse("<r xmlns:p='urn:p'><c/></r>");
  auto other = Parse("<o/>");
  TDOMNode root = RootElement(*document);
  TDOMNode child = root.FirstChild();
  const char* const kXmlns = "http://www.w3.org/2000/xmlns/";

  // child is still under root, so appending it again is refused until it has been removed.
  EXPECT_THROW(root.AppendChild(child), EDOMError);  // still in the tree
  // A node made by another document is refused, and so is removing a node that is not a child.
  EXPECT_THROW(root.AppendChild(other->CreateTextNode("x")), EDOMError);
  EXPECT_THROW(root.RemoveChild(RootElement(*other)), EDOMError);
  // root is child's parent, not its child.
  EXPECT_THROW(child.RemoveChild(root), EDOMError);
  EXPECT_THROW(document->CreateElementNS("urn:p", "not a name"), EDOMError);
  EXPECT_THROW(document->CreateElementNS("urn:p", "p:"), EDOMError);
  // CreateElementNS refuses an element without a namespace.
  EXPECT_THROW(document->CreateElementNS("", "e"), EDOMError);
  EXPECT_THROW(document->CreateTextNode(std::string_view("a\0b", 3)), EDOMError);
  EXPECT_THROW(document->CreateTextNode("\x01"), EDOMError);
  EXPECT_THROW(document->CreateTextNode("\xC3"), EDOMError);  // cut UTF-8
  // On c, under r which binds p to urn:p, the prefix p cannot also stand for urn:other.
  EXPECT_THROW(root.FirstChild().SetAttributeNS("urn:other", "p:a", "1"), EDOMError);
  // The default namespace cannot be declared this way, a prefix cannot be bound to the empty
  // string, and an xmlns: name cannot go in any namespace but the xmlns one.
  EXPECT_THROW(root.SetAttributeNS(kXmlns, "xmlns", "urn:d"), EDOMError);
  EXPECT_THROW(root.SetAttributeNS(kXmlns, "xmlns:q", ""), EDOMError);
  EXPECT_THROW(root.SetAttributeNS("urn:x", "xmlns:q", "urn:q"), EDOMError);
  // The document node takes no text child.
  EXPECT_THROW(document->DocumentNode().AppendChild(document->CreateTextNode("x")), EDOMError);

  TDOMNode outer = document->CreateElementNS("urn:p", "p:outer");
  TDOMNode inner = document->CreateElementNS("urn:p", "p:inner");
  outer.AppendChild(inner);
  // Appending outer under its own child would make a cycle.
  EXPECT_THROW(inner.AppendChild(outer), EDOMError);
  // After all these refusals the document serialises just as it was parsed.
  EXPECT_EQ(Serialise(*document), "<r xmlns:p=\"urn:p\"><c/></r>\n");
}

TEST(DOMNode, AnAppendThatCannotDeclareItsNamespacesLeavesTheTreeAlone) {
  auto document = Parse("<r/>");
  TDOMNode element = document->CreateElementNS("urn:p", "p:e");
  element.SetAttributeNS("urn:other", "p:a", "1");
  // p is unbound on r, and the element would need p bound to both urn:p and urn:other, which no
  // single declaration allows. The append therefore raises, and the element stays detached.
  EXPECT_THROW(RootElement(*document).AppendChild(element), EDOMError);
  EXPECT_EQ(Serialise(*document), "<r/>\n");
  EXPECT_FALSE(element.ParentNode());
}

// ---- hostile input ----

class DOMHostileInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // Writes a secret file and a definitions file beside it in the temp folder, named with the
    // run's random seed. If the secret's text shows up in a parse, the parser read one of these
    // files.
    FSecretPath = std::filesystem::temp_directory_path() /
                  ("vorlanth_dom_secret_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::ofstream(FSecretPath) << "TOP-SECRET-CONTENT";
    FDefinitionsPath = FSecretPath;
    FDefinitionsPath += ".dtd";
    std::ofstream(FDefinitionsPath) << "<!ENTITY leaked 'TOP-SECRET-CONTENT'>";
  }
  void TearDown() override {
    // Removes both files after each test.
    std::filesystem::remove(FSecretPath);
    std::filesystem::remove(FDefinitionsPath);
  }
  std::string Url(const std::filesystem::path& path) const { return "file://" + path.string(); }

  std::filesystem::path FSecretPath;
  std::filesystem::path FDefinitionsPath;
};

TEST_F(DOMHostileInput, ExternalEntitiesStayUnexpandedReferences) {
  const std::string documents[] = {
      "<!DOCTYPE r [<!ENTITY xxe SYSTEM '" + Url(FSecretPath) + "'>]><r>&xxe;</r>",
      "<!DOCTYPE r [<!ENTITY xxe SYSTEM '" + Url(FSecretPath) + "'>]><r><e>&xxe;</e></r>",
      // Had the external subset been read, it would define the entity.
      "<!DOCTYPE r SYSTEM '" + Url(FDefinitionsPath) + "'><r>&leaked;</r>",
  };
  for (const auto& text : documents) {
    auto document = Parse(text);
    ASSERT_TRUE(document) << text;
    const std::string output = Serialise(*document);
    EXPECT_EQ(output.find("TOP-SECRET"), std::string::npos) << output;
    // The entity reference is the root's first child, or in the second document the first child of
    // e.
    TDOMNode reference = RootElement(*document).FirstChild();
    if (reference.NodeType() == TDOMNodeType::ntElement) reference = reference.FirstChild();
    EXPECT_EQ(reference.NodeType(), TDOMNodeType::ntEntityReference) << text;
    // A reference that was never expanded has no children.
    EXPECT_FALSE(reference.FirstChild());
  }
}

TEST_F(DOMHostileInput, DefinitionsInAnExternalParameterEntityAreNotRead) {
  // Read, the file would define the entity and the document would parse;
  // unread, the entity is undefined and the document is refused.
  EXPECT_EQ(Parse("<!DOCTYPE r [<!ENTITY % defs SYSTEM '" + Url(FDefinitionsPath) + "'>%defs;]><r>&leaked;</r>"),
            nullptr);
  // The same definition given inline does parse, so parameter entities themselves are accepted.
  EXPECT_TRUE(Parse("<!DOCTYPE r [<!ENTITY % defs '<!ENTITY leaked \"inline\">'>%defs;]><r>&leaked;</r>"));
}

TEST_F(DOMHostileInput, ExternalEntityInAnAttributeIsRefused) {
  // In an attribute value the external entity cannot stay an unexpanded node, so the whole
  // document is refused.
  EXPECT_EQ(Parse("<!DOCTYPE r [<!ENTITY xxe SYSTEM '" + Url(FSecretPath) + "'>]><r a='&xxe;'/>"), nullptr);
}

// Builds nine levels of entities, each holding ten references to the level below, so lol9 would
// expand to 10^9 copies of lol, three billion characters. The use argument is the body that
// references it.
std::string BillionLaughs(std::string_view use) {
  std::string text = "<!DOCTYPE r [<!ENTITY lol0 'lol'>";
  for (int level = 1; level <= 9; ++level) {
    text += "<!ENTITY lol" + std::to_string(level) + " '";
    for (int i = 0; i < 10; ++i) text += "&lol" + std::to_string(level - 1) + ";";
    text += "'>";
  }
  return text + "]>" + std::string(use);
}

TEST(DOMHostile, BillionLaughsIsRefusedInsteadOfExpanded) {
  // The document is refused whether the top entity is used in content or in an attribute.
  EXPECT_EQ(Parse(BillionLaughs("<r>&lol9;</r>")), nullptr);
  EXPECT_EQ(Parse(BillionLaughs("<r a='&lol9;'/>")), nullptr);
}

TEST(DOMHostile, ReferencesToALargeEntityAreNotMultipliedOut) {
  // Ten thousand references to a 10000-character entity would expand to 10^8 characters, yet the
  // parse succeeds without doing that.
  constexpr int kCount = 10000;
  std::string text = "<!DOCTYPE r [<!ENTITY big '" + std::string(kCount, 'A') + "'>]><r a='";
  std::string references;
  for (int i = 0; i < kCount; ++i) references += "&big;";
  auto document = Parse(text + references + "'>" + references + "</r>");
  ASSERT_TRUE(document);
  const TDOMNode root = RootElement(*document);
  // The attribute value reads back as the reference text itself, not as the expansion.
  EXPECT_EQ(root.GetAttribute("a"), references);
  EXPECT_EQ(root.FirstChild().NodeType(), TDOMNodeType::ntEntityReference);
  // Output under three times the reference text shows that neither the attribute nor the content
  // was expanded on the way out.
  EXPECT_LT(Serialise(*document).size(), 3 * references.size());
}

}  // namespace
}  // namespace vorlanth
