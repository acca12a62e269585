#include "platform/core/NSXMLParser.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Writes every event as one line so a whole parse can be compared at once.
class Recorder : public NSXMLParserDelegate {
public:
    std::vector<std::string> events;
    std::optional<NSError> error;
    bool ended = false;
    std::string abortAt;
    NSXMLParser* seenParser = nullptr;

    void didStartElement(NSXMLParser& p, const std::string& name, const std::map<std::string, std::string>& attrs) override {
        seenParser = &p;
        std::string line = "<" + name;
        for (auto& [k, v] : attrs) line += " " + k + "=" + v;
        events.push_back(line + ">");
        if (name == abortAt) p.abortParsing();
    }
    void didEndElement(NSXMLParser&, const std::string& name) override { events.push_back("</" + name + ">"); }
    void foundCharacters(NSXMLParser&, const std::string& s) override { events.push_back("'" + s + "'"); }
    void parseErrorOccurred(NSXMLParser&, const NSError& e) override { error = e; }
    void parserDidEndDocument(NSXMLParser&) override { ended = true; }
};

struct Parsed {
    bool ok;
    std::shared_ptr<Recorder> recorder;
};
Parsed parse(const std::string& xml, const std::string& abortAt = {}) {
    auto recorder = std::make_shared<Recorder>();
    recorder->abortAt = abortAt;
    auto parser = std::make_shared<NSXMLParser>(xml);
    parser->setDelegate(recorder);
    bool ok = parser->parse();
    EXPECT_EQ(ok, !parser->parserError().has_value());
    return {ok, recorder};
}

TEST(NSXMLParserTest, ReportsElementsAttributesTextAndCdataInOrder) {
    auto r = parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<VAST version="3.0"><Ad id="a&amp;1&#38;&lt;"><Title>Tom &lt;&#x4E2D;&gt;</Title><MediaFile type="video/mp4"><![CDATA[http://x/y?a=1&b=2]]></MediaFile><ns:Ext xmlns:ns="urn:x" ns:k="v"/></Ad></VAST>)");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.recorder->ended);
    EXPECT_FALSE(r.recorder->error);
    std::vector<std::string> expected = {
        "<VAST version=3.0>", "<Ad id=a&1&<>", "<Title>", "'Tom <\u4E2D>'", "</Title>",
        "<MediaFile type=video/mp4>", "'http://x/y?a=1&b=2'", "</MediaFile>",
        "<ns:Ext ns:k=v>", "</ns:Ext>", "</Ad>", "</VAST>"};
    EXPECT_EQ(r.recorder->events, expected);
}

TEST(NSXMLParserTest, MalformedInputReportsAnErrorAndNoEnd) {
    const char* cases[] = {
        "",
        "   \n",
        "<a>",
        "<a></b>",
        "<a x='1' x='2'/>",
        "<a>&undefined;</a>",
        "<a/><b/>",
        "not xml at all",
        "<a>\xff\xfe</a>",
        "<?xml version=\"1.0\"?><a><b></a>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        auto r = parse(xml);
        EXPECT_FALSE(r.ok);
        ASSERT_TRUE(r.recorder->error);
        EXPECT_EQ(r.recorder->error->domain, NSXMLParserErrorDomain);
        EXPECT_FALSE(r.recorder->error->localizedDescription.empty());
        EXPECT_FALSE(r.recorder->ended);
    }
}

TEST(NSXMLParserTest, TruncatedDocumentsAtEveryLengthNeverCrash) {
    const std::string xml = R"(<r a="1"><b>t&amp;x</b><![CDATA[c]]><!-- n --><c/></r>)";
    for (std::size_t n = 0; n < xml.size(); ++n) {
        auto r = parse(xml.substr(0, n));
        EXPECT_FALSE(r.ok) << n;
        EXPECT_TRUE(r.recorder->error) << n;
    }
    EXPECT_TRUE(parse(xml).ok);
}

TEST(NSXMLParserTest, NeverReadsFilesTheNetworkOrExpandsDeclaredEntities) {
    TempDir tmp{"larkwell-xml"};
    auto secret = tmp.path() / "secret.txt";
    { std::ofstream(secret) << "SECRET-CONTENT"; }
    const std::string file = "file://" + secret.string();
    const std::string cases[] = {
        // An external entity naming a local file.
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + file + "\">]><r>&x;</r>",
        // An external DTD on the network and one on disk.
        "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/evil.dtd\"><r>&x;</r>",
        "<!DOCTYPE r SYSTEM \"" + file + "\"><r>&x;</r>",
        // A parameter entity pulling in a file.
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + file + "\"> %p;]><r/>",
        // Exponential expansion of internal entities.
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><r>&d;&d;&d;</r>",
    };
    for (const auto& xml : cases) {
        SCOPED_TRACE(xml);
        auto r = parse(xml);
        EXPECT_FALSE(r.ok);
        for (auto& e : r.recorder->events) EXPECT_EQ(e.find("SECRET"), std::string::npos) << e;
        for (auto& e : r.recorder->events) EXPECT_EQ(e.find("aaaaaaaaaaaaaaaaaaaa"), std::string::npos);
    }
    // A plain DOCTYPE without declarations is harmless and accepted.
    EXPECT_TRUE(parse("<!DOCTYPE r><r>x</r>").ok);
}

TEST(NSXMLParserTest, DepthAndSizeAreBounded) {
    std::string deep;
    for (int i = 0; i < NSXMLParser::kMaxElementDepth + 1; ++i) deep += "<e>";
    for (int i = 0; i < NSXMLParser::kMaxElementDepth + 1; ++i) deep += "</e>";
    auto r = parse(deep);
    EXPECT_FALSE(r.ok);
    ASSERT_TRUE(r.recorder->error);
    EXPECT_EQ(r.recorder->error->code, NSXMLParserNestingTooDeepError);

    std::string atLimit;
    for (int i = 0; i < NSXMLParser::kMaxElementDepth; ++i) atLimit += "<e>";
    for (int i = 0; i < NSXMLParser::kMaxElementDepth; ++i) atLimit += "</e>";
    EXPECT_TRUE(parse(atLimit).ok);

    std::string huge = "<r>" + std::string(NSXMLParser::kMaxDocumentBytes, 'x') + "</r>";
    auto big = parse(huge);
    EXPECT_FALSE(big.ok);
    ASSERT_TRUE(big.recorder->error);
    EXPECT_EQ(big.recorder->error->code, NSXMLParserDocumentTooLargeError);
    EXPECT_TRUE(big.recorder->events.empty());
}

TEST(NSXMLParserTest, DelegateCanAbortAndParseRunsOnce) {
    auto recorder = std::make_shared<Recorder>();
    recorder->abortAt = "b";
    auto parser = std::make_shared<NSXMLParser>(std::string("<a><b/><c/></a>"));
    parser->setDelegate(recorder);
    EXPECT_FALSE(parser->parse());
    ASSERT_TRUE(parser->parserError());
    EXPECT_EQ(parser->parserError()->code, NSXMLParserDelegateAbortedParseError);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"<a>", "<b>"}));
    // A second call reports nothing new.
    recorder->events.clear();
    EXPECT_FALSE(parser->parse());
    EXPECT_TRUE(recorder->events.empty());

    // A delegate that owns its parser may let it go from a callback.
    struct Owner : NSXMLParserDelegate {
        std::shared_ptr<NSXMLParser> parser;
        std::vector<std::string> names;
        void didStartElement(NSXMLParser&, const std::string& name, const std::map<std::string, std::string>&) override {
            names.push_back(name);
            parser.reset();
        }
    };
    auto owner = std::make_shared<Owner>();
    owner->parser = std::make_shared<NSXMLParser>(std::string("<a><b/></a>"));
    owner->parser->setDelegate(owner);
    std::weak_ptr<NSXMLParser> weak = owner->parser;
    EXPECT_TRUE(owner->parser->parse());
    EXPECT_EQ(owner->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(weak.expired());

    // Without a delegate a document still parses.
    NSXMLParser bare(std::string("<a/>"));
    EXPECT_TRUE(bare.parse());
}

}  // namespace
