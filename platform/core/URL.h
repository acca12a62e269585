#pragma once
// URLs as NSURL parsed them (RFC 3986 shape), plus the percent-encoding rules the networking
// code relied on. Parsing never throws: text that is not a URL gives an empty optional.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/JsonFwd.h"

struct NSURLQueryItem {
    std::string name;
    std::optional<std::string> value;  // empty for "?flag" without "="
    bool operator==(const NSURLQueryItem&) const = default;
};

class NSURL {
public:
    // Nothing for empty text, characters that are not allowed in a URL (spaces, non-ASCII,
    // quotes, angle brackets ...), a bad percent escape, a bad port or a malformed host.
    static std::optional<NSURL> URLWithString(std::string_view text);
    // Resolves `text` against a base URL ("../a", "/b", "?q=1", "//host/p").
    static std::optional<NSURL> URLWithString(std::string_view text, const NSURL& base);
    // A file URL for an absolute or relative path (percent-encoded as needed).
    static NSURL fileURLWithPath(std::string_view path);

    const std::string& absoluteString() const { return text_; }
    const std::string& scheme() const { return scheme_; }
    const std::string& host() const { return host_; }  // without brackets for IPv6
    std::optional<int> port() const { return port_; }
    const std::string& user() const { return user_; }
    const std::string& password() const { return password_; }
    // The percent-decoded path; a trailing slash is dropped except for the root "/".
    std::string path() const;
    const std::string& percentEncodedPath() const { return path_; }
    // The raw query (without "?") and fragment (without "#"); empty when absent.
    const std::string& query() const { return query_; }
    const std::string& fragment() const { return fragment_; }
    bool hasQuery() const { return hasQuery_; }

    std::string lastPathComponent() const;
    std::string pathExtension() const;
    std::vector<std::string> pathComponents() const;
    bool isFileURL() const { return scheme_ == "file"; }

    // Query items, decoded ("+" stays "+", as the platform decoded them).
    std::vector<NSURLQueryItem> queryItems() const;
    std::optional<std::string> valueForQueryItem(std::string_view name) const;

    // A new URL with the component appended to the path ("/" added between, the component
    // percent-encoded); query and fragment are kept.
    NSURL URLByAppendingPathComponent(std::string_view component) const;
    NSURL URLByDeletingLastPathComponent() const;
    // A new URL with the query replaced by the encoded parameters (AFNetworking's encoding).
    NSURL URLByReplacingQuery(const std::vector<std::pair<std::string, std::string>>& parameters) const;

    bool operator==(const NSURL& other) const { return text_ == other.text_; }

private:
    NSURL() = default;
    void rebuild();

    std::string text_, scheme_, user_, password_, host_, path_, query_, fragment_;
    std::optional<int> port_;
    bool hasAuthority_ = false, hasQuery_ = false, hasFragment_ = false, ipv6_ = false;
};

namespace URLEncoding {

// Query values as the networking layer escaped them: letters, digits, "-._~" and "/?" stay,
// everything else (including ":#[]@!$&'()*+,;=" and every non-ASCII byte) is %XX-escaped.
std::string escapeQueryValue(std::string_view text);
// "a=1&b=x%20y" in the given order; each name and value escaped with escapeQueryValue.
std::string queryString(const std::vector<std::pair<std::string, std::string>>& parameters);
// A JSON object encoded as the networking layer did: keys sorted, nested objects as
// "key[sub]=v", arrays as "key[]=v", values by their stringValue; null values are written as
// the bare name.
std::string queryStringFromParameters(const Json& parameters);
// stringByAddingPercentEscapesUsingEncoding: escapes what may not appear in a URL (spaces,
// quotes, "<>\\^`{|}[]", controls, non-ASCII) and leaves "%", "#" and the URL delimiters, so an
// already escaped URL is unchanged.
std::string addPercentEscapes(std::string_view text);
// Percent-encodes every byte outside `allowed` (and outside letters and digits).
std::string addPercentEncoding(std::string_view text, std::string_view allowed);
// The character sets of the platform, as "allowed" lists for addPercentEncoding.
extern const std::string_view kURLQueryAllowed;
extern const std::string_view kURLPathAllowed;
extern const std::string_view kURLFragmentAllowed;
extern const std::string_view kURLHostAllowed;
// stringByRemovingPercentEncoding: nothing when an escape is malformed or the result is not
// valid UTF-8. "+" is not a space here.
std::optional<std::string> removePercentEncoding(std::string_view text);
// Form bodies: "+" means space, then percent-decoding; malformed escapes are kept as written.
std::string decodeFormComponent(std::string_view text);
// Percent-decoding that never fails: malformed escapes are kept as written, "+" stays "+", and
// the bytes come out as they were escaped (not checked as UTF-8).
std::string decodePercentLeniently(std::string_view text);

}  // namespace URLEncoding
