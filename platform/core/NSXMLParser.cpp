#include "platform/core/NSXMLParser.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <mutex>
#include <cstring>

struct NSXMLParser::Impl {
    Impl(NSXMLParser& parser, std::shared_ptr<NSXMLParserDelegate> d) : owner(parser), delegate(std::move(d)) {}
    NSXMLParser& owner;
    std::shared_ptr<NSXMLParserDelegate> delegate;
    xmlParserCtxtPtr ctxt = nullptr;
    std::string text;   // pending run of characters
    int depth = 0;
    bool stopped = false;

    void position() {
        if (!ctxt) return;
        owner.line_ = xmlSAX2GetLineNumber(ctxt);
        owner.column_ = xmlSAX2GetColumnNumber(ctxt);
    }
    void flushText() {
        if (text.empty()) return;
        std::string run;
        run.swap(text);
        if (delegate && !stopped) delegate->foundCharacters(owner, run);
    }
    // Records the first error and stops the underlying parser.
    void fail(long code, std::string message) {
        if (!owner.error_) owner.error_ = NSError(NSXMLParserErrorDomain, code, std::move(message));
        stopped = true;
        if (ctxt) xmlStopParser(ctxt);
    }

    static Impl& of(void* ctx) {
        auto* c = static_cast<xmlParserCtxtPtr>(ctx);
        return *static_cast<Impl*>(c->_private);
    }

    static void startDocument(void* ctx) {
        auto& self = of(ctx);
        if (self.delegate && !self.stopped) self.delegate->parserDidStartDocument(self.owner);
    }
    static void startElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*,
                             int, const xmlChar**, int nbAttributes, int, const xmlChar** attributes) {
        auto& self = of(ctx);
        if (self.stopped) return;
        self.flushText();
        if (++self.depth > kMaxElementDepth) {
            self.fail(NSXMLParserNestingTooDeepError, "Elements are nested too deeply");
            return;
        }
        self.position();
        std::map<std::string, std::string> attrs;
        for (int i = 0; i < nbAttributes; ++i) {
            const xmlChar** a = attributes + 5 * i;   // localname, prefix, URI, value, end
            std::string name = qualified(a[1], a[0]);
            const char* begin = reinterpret_cast<const char*>(a[3]);
            const char* end = reinterpret_cast<const char*>(a[4]);
            attrs[name] = (begin && end >= begin) ? attributeValue(begin, end) : std::string();
        }
        if (self.delegate && !self.stopped) self.delegate->didStartElement(self.owner, qualified(prefix, localname), attrs);
    }
    static void endElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*) {
        auto& self = of(ctx);
        if (self.stopped) return;
        self.flushText();
        --self.depth;
        self.position();
        if (self.delegate && !self.stopped) self.delegate->didEndElement(self.owner, qualified(prefix, localname));
    }
    static void characters(void* ctx, const xmlChar* chars, int len) {
        auto& self = of(ctx);
        if (self.stopped || len <= 0) return;
        self.text.append(reinterpret_cast<const char*>(chars), std::size_t(len));
    }
    static void cdata(void* ctx, const xmlChar* chars, int len) {
        auto& self = of(ctx);
        if (self.stopped) return;
        self.flushText();
        self.position();
        if (self.delegate)
            self.delegate->foundCDATA(self.owner, std::string(reinterpret_cast<const char*>(chars), std::size_t(std::max(len, 0))));
    }
    // Entities a document declares for itself are refused outright: nothing is expanded.
    static void entityDecl(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
        of(ctx).fail(NSXMLParserEntityRefLoopError, "Entity declarations are not accepted");
    }
    // Nothing outside the given bytes is ever opened.
    static xmlParserInputPtr resolveEntity(void* ctx, const xmlChar*, const xmlChar*) {
        of(ctx).fail(NSXMLParserEntityRefLoopError, "External entities are not loaded");
        return nullptr;
    }
    static void structuredError(void* ctx, xmlErrorPtr error) {
        if (!error || error->level < XML_ERR_ERROR) return;
        auto& self = of(ctx);
        std::string message = error->message ? error->message : "Malformed XML";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        if (!self.owner.error_) {
            self.owner.line_ = error->line;
            self.owner.column_ = error->int2;
        }
        self.fail(error->code ? error->code : NSXMLParserInternalError, message);
    }

    // Without entity substitution the parser hands an escaped ampersand in an attribute
    // over as "&#38;"; every other reference is already resolved, and since a bare "&" cannot
    // occur in a well-formed value, each "&#38;" stands for exactly one "&".
    static std::string attributeValue(const char* begin, const char* end) {
        std::string value(begin, end);
        static const std::string kEscaped = "&#38;";
        for (std::size_t at = value.find(kEscaped); at != std::string::npos; at = value.find(kEscaped, at + 1))
            value.replace(at, kEscaped.size(), "&");
        return value;
    }

    static std::string qualified(const xmlChar* prefix, const xmlChar* localname) {
        std::string name = localname ? reinterpret_cast<const char*>(localname) : "";
        if (prefix && *prefix) return std::string(reinterpret_cast<const char*>(prefix)) + ":" + name;
        return name;
    }
};

NSXMLParser::NSXMLParser(std::string data) : data_(std::move(data)) {}
NSXMLParser::NSXMLParser(const Bytes& data) : data_(data.begin(), data.end()) {}
NSXMLParser::~NSXMLParser() = default;

void NSXMLParser::abortParsing() {
    if (!active_) return;
    active_->fail(NSXMLParserDelegateAbortedParseError, "The parse was aborted");
}

bool NSXMLParser::parse() {
    if (result_) return *result_;
    if (active_) return false;   // parse() called again from inside a callback
    // The delegate often owns the parser and may drop it from a callback; the parse keeps
    // both alive until it returns.
    std::shared_ptr<NSXMLParser> keepAlive = std::dynamic_pointer_cast<NSXMLParser>(weak_from_this().lock());
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });
    Impl impl(*this, delegate.lock());
    auto finish = [&](bool ok) {
        impl.flushText();
        result_ = ok && !error_;
        if (*result_) {
            if (impl.delegate) impl.delegate->parserDidEndDocument(*this);
        } else if (impl.delegate) {
            impl.delegate->parseErrorOccurred(*this, *error_);
        }
        return *result_;
    };
    if (data_.size() > kMaxDocumentBytes || data_.size() > std::size_t(INT_MAX)) {
        error_ = NSError(NSXMLParserErrorDomain, NSXMLParserDocumentTooLargeError, "The document is too large");
        return finish(false);
    }
    if (data_.find_first_not_of(" \t\r\n") == std::string::npos) {
        error_ = NSError(NSXMLParserErrorDomain, NSXMLParserEmptyDocumentError, "The document is empty");
        return finish(false);
    }

    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startDocument = &Impl::startDocument;
    sax.startElementNs = &Impl::startElement;
    sax.endElementNs = &Impl::endElement;
    sax.characters = &Impl::characters;
    sax.cdataBlock = &Impl::cdata;
    sax.entityDecl = &Impl::entityDecl;
    sax.resolveEntity = &Impl::resolveEntity;
    sax.serror = &Impl::structuredError;
    // No externalSubset handler: an external DTD named by a DOCTYPE is never read.

    xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
    if (!ctxt) {
        error_ = NSError(NSXMLParserErrorDomain, NSXMLParserInternalError, "The XML parser could not be created");
        return finish(false);
    }
    ctxt->_private = &impl;
    // Never the network; never a DTD; never entity substitution; no size lifting.
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOWARNING);
    ctxt->loadsubset = 0;
    ctxt->replaceEntities = 0;
    impl.ctxt = ctxt;
    active_ = &impl;

    int rc = xmlParseChunk(ctxt, data_.data(), int(data_.size()), 1);
    bool wellFormed = ctxt->wellFormed != 0;
    if ((rc != 0 || !wellFormed) && !error_)
        error_ = NSError(NSXMLParserErrorDomain, rc ? rc : NSXMLParserInternalError, "Malformed XML");

    active_ = nullptr;
    impl.ctxt = nullptr;
    ctxt->_private = nullptr;
    // A DOCTYPE leaves a document stub behind that the context does not own.
    if (ctxt->myDoc) {
        xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return finish(rc == 0 && wellFormed);
}
