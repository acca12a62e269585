#pragma once
// An event-driven XML parser: it reads a document held in memory and reports elements,
// text and errors to its delegate as it meets them, without building a tree.
//
// The parser only ever reads the bytes it was given. It never fetches anything (no network,
// no files), never loads a DTD or an external entity, and refuses documents that declare
// entities of their own, so a hostile reply can neither reach other hosts or local files
// nor blow up through entity expansion. Documents larger than kMaxDocumentBytes or nested
// deeper than kMaxElementDepth are refused. Malformed input ends the parse with an error.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class NSXMLParser;

// Error codes of NSXMLParserErrorDomain besides the underlying parser's own codes.
inline constexpr const char* NSXMLParserErrorDomain = "NSXMLParserErrorDomain";
inline constexpr long NSXMLParserInternalError = 1;
inline constexpr long NSXMLParserEmptyDocumentError = 4;
inline constexpr long NSXMLParserEntityRefLoopError = 89;   // entity declarations are refused
inline constexpr long NSXMLParserDelegateAbortedParseError = 512;
inline constexpr long NSXMLParserDocumentTooLargeError = 1001;
inline constexpr long NSXMLParserNestingTooDeepError = 1002;

class NSXMLParserDelegate {
public:
    virtual ~NSXMLParserDelegate() = default;
    virtual void parserDidStartDocument(NSXMLParser&) {}
    // Only after a document parsed without error.
    virtual void parserDidEndDocument(NSXMLParser&) {}
    // Names are qualified names as written ("vast:Ad"); attributes by their written names.
    virtual void didStartElement(NSXMLParser&, const std::string& /*elementName*/,
                                 const std::map<std::string, std::string>& /*attributes*/) {}
    virtual void didEndElement(NSXMLParser&, const std::string& /*elementName*/) {}
    // Text between tags, UTF-8, with character and predefined entity references resolved.
    // A run of text is delivered in one call.
    virtual void foundCharacters(NSXMLParser&, const std::string& /*string*/) {}
    // A CDATA section's content. By default it is passed on as text.
    virtual void foundCDATA(NSXMLParser& parser, const std::string& bytes) { foundCharacters(parser, bytes); }
    // The first error; the parse stops there and parserDidEndDocument is not sent.
    virtual void parseErrorOccurred(NSXMLParser&, const NSError& /*error*/) {}
};

class NSXMLParser : public Object {
public:
    static constexpr std::size_t kMaxDocumentBytes = 32u * 1024u * 1024u;
    static constexpr int kMaxElementDepth = 256;

    explicit NSXMLParser(std::string data);
    explicit NSXMLParser(const Bytes& data);
    ~NSXMLParser() override;

    // Not retained: the delegate must outlive the parse (it usually owns the parser).
    std::weak_ptr<NSXMLParserDelegate> delegate;
    void setDelegate(const std::shared_ptr<NSXMLParserDelegate>& d) { delegate = d; }

    // Parses the whole document synchronously, reporting to the delegate. Returns true when
    // the document was well formed and the delegate did not abort. A parser parses once;
    // later calls return the first result again without reporting anything.
    bool parse();
    // From a delegate callback: stops the parse; parse() then fails with
    // NSXMLParserDelegateAbortedParseError.
    void abortParsing();

    const std::optional<NSError>& parserError() const { return error_; }
    const std::string& data() const { return data_; }
    // Position of the parse (1-based), meaningful during callbacks and after an error.
    NSInteger lineNumber() const { return line_; }
    NSInteger columnNumber() const { return column_; }

    struct Impl;

private:
    friend struct Impl;
    std::string data_;
    std::optional<NSError> error_;
    std::optional<bool> result_;
    NSInteger line_ = 0;
    NSInteger column_ = 0;
    Impl* active_ = nullptr;
};
