#pragma once
// Typed requests. Each API is declared once, in the api/ header of the folder that owns it:
//
//     inline constexpr QMEndpoint<QMJsonParams, QMDubbingDetailModel> showDetail{"show_detail", QMHTTPMethod::GET};
//
// naming the API (a key of the bundle's "QMLarkwellConfig.json"), the method, whether the reply
// is cached, and what the reply's data maps to: a model class, QMList<M> for a list of them,
// QMLenientList<M> for a list whose entries are mapped one by one, or QMRawData when the caller
// reads the JSON itself. QMRequest::send hands back a QMReply of the
// same type, so a handler written for another model does not compile (where an untyped reply
// would have handed it an empty model at run time).
//
// The request itself is the request manager's (QMNetWorkManager): the same gate, common
// parameters, signature, headers, pinning, cache and 403 handling as its envelope and
// whole-reply variants.
#include "platform/core/JsonFwd.h"
#include "platform/core/Types.h"
#include "src/foundation/model/QMResponseData.h"
#include "src/net/QMParams.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QMModelTable;

enum class QMHTTPMethod { GET, POST };
// Whether a reply is answered first from the response cache (the request manager's needCache).
enum class QMReplyCache { None, Kept };
// How the reply reads: the API's {status, msg, data} envelope, whose data is mapped, or the
// whole reply mapped as one (its "status" and "msg" are still read into the reply).
enum class QMReplyForm { Envelope, Whole };
// Which requests the manager sends it as: the API's (the access-token gate, the common
// parameters and the API signature), or the account's, sent before a login exists (none of
// the three; an envelope POST reads an empty "msg" as none and maps the whole reply), or the
// translation service's (the gate and the translation signature, no common parameters; the
// whole reply is read). A translation endpoint names no API: its address is the service's,
// given to the send (QMRequestAddress::url).
enum class QMRequestRoad { API, Account, Translation };

// What an endpoint's reply maps to, besides a model class.
struct QMRawData {};                  // nothing: the caller reads QMNetReply::json()
template <class M> struct QMList {};  // a list of M
// A list of M read entry by entry: an entry that does not fit M is left out (and logged), the
// others keep their order, where QMList<M> maps a list with one bad entry to no list at all.
template <class M> struct QMLenientList {};

// The untyped part of an endpoint.
struct QMEndpointRoute {
    const char* apiName = "";
    QMHTTPMethod method = QMHTTPMethod::GET;
    QMReplyCache cache = QMReplyCache::None;
    QMReplyForm form = QMReplyForm::Envelope;
    double timeout = 0;   // 0: the manager's default (envelope GET 30 s, otherwise 60 s)
    QMRequestRoad road = QMRequestRoad::API;
    // The caller's own "uc_id" goes out where the user store holds no common user id (the
    // manager's common value still replaces it where the store has one).
    bool callerCommonUserIdStands = false;
};

// The parameters of an endpoint whose callers still write them as JSON themselves.
using QMJsonParams = Json;

template <class Params, class Reply> struct QMEndpoint {
    using ParamsType = Params;
    using ReplyType = Reply;

    constexpr QMEndpoint(const char* apiName, QMHTTPMethod method, QMReplyCache cache = QMReplyCache::None,
                         QMReplyForm form = QMReplyForm::Envelope, double timeout = 0)
        : route{apiName, method, cache, form, timeout} {}
    // An endpoint of another road: an envelope for the account's, the whole reply for the
    // translation service's.
    constexpr QMEndpoint(const char* apiName, QMHTTPMethod method, QMRequestRoad road)
        : route{apiName, method, QMReplyCache::None,
                road == QMRequestRoad::Translation ? QMReplyForm::Whole : QMReplyForm::Envelope, 0, road} {}
    constexpr explicit QMEndpoint(const QMEndpointRoute& route) : route(route) {}

    // The same API read another way. Each API is declared once, with the reply its service maps;
    // a caller that reads the reply itself takes one of these views of that declaration (the
    // parameters stay the declaration's):
    // the data as JSON,
    constexpr QMEndpoint<Params, QMRawData> raw() const { return QMEndpoint<Params, QMRawData>(route); }
    // the whole reply as JSON (the manager's whole-reply request),
    constexpr QMEndpoint<Params, QMRawData> whole() const { return wholeAs<QMRawData>(); }
    // or the whole reply mapped as one model.
    template <class M> constexpr QMEndpoint<Params, M> wholeAs() const {
        QMEndpointRoute whole = route;
        whole.form = QMReplyForm::Whole;
        return QMEndpoint<Params, M>(whole);
    }
    // The data mapped into another model, where two screens read the same reply each its way.
    template <class M> constexpr QMEndpoint<Params, M> as() const { return QMEndpoint<Params, M>(route); }
    // The same API sent with other parameters, where an older caller sends it so.
    template <class P> constexpr QMEndpoint<P, Reply> sending() const { return QMEndpoint<P, Reply>(route); }
    // The same request answered first from the response cache, where one caller keeps its replies.
    constexpr QMEndpoint cached() const {
        QMEndpointRoute kept = route;
        kept.cache = QMReplyCache::Kept;
        return QMEndpoint(kept);
    }
    // The same request with the caller's "uc_id" kept where no user is signed in to the user
    // centre (the calls' pre-checks send "0" then).
    constexpr QMEndpoint keepingCallerCommonUserId() const {
        QMEndpointRoute kept = route;
        kept.callerCommonUserIdStands = true;
        return QMEndpoint(kept);
    }
    // The same API sent by the other method, where an older caller sends it so.
    constexpr QMEndpoint sentBy(QMHTTPMethod method) const {
        QMEndpointRoute sent = route;
        sent.method = method;
        return QMEndpoint(sent);
    }

    // Sends the request with its parameters, written by their field table (QMParams.h); every
    // reply, failed or not, goes to `done`. Defined in src/net/QMEndpointSend.h.
    template <class Done> void send(const Params& params, Done&& done) const;
    // The same, split: failed requests go to `failure`, replies to `success`.
    template <class Success, class Failure> void send(const Params& params, Success&& success, Failure&& failure) const;

    QMEndpointRoute route;
};

// A reply as every endpoint has it.
struct QMNetReply {
    // The envelope's "status" and "msg" (0 and nothing when the request failed or the reply
    // has none).
    long status = 0;
    std::optional<std::string> msg;
    // The data as JSON where it was not mapped to a model: a QMRawData endpoint, a status
    // other than 1, data that does not fit the model, or the failed reply's body where the
    // manager hands one back (whole-reply POST). Empty for a mapped model or list.
    std::shared_ptr<const Json> data;
    // No data, or data that fits neither the model nor a list of it (a list endpoint answered
    // with one object has data that is not missing, yet no list).
    bool dataMissing = false;
    // The request failed: no reply, an HTTP status outside 200-299 or a body that is not JSON
    // (error set), or a request refused before sending (no URL, or the access token is being
    // refreshed: error empty).
    bool failed = false;
    std::optional<NSError> error;
    bool fromCache = false;   // served from the response cache; the network's reply follows

    // A reply the server accepted: not failed, status 1.
    bool ok() const { return !failed && status == 1; }
    // The data as JSON, or JSON null.
    const Json& json() const;
};

template <class M> struct QMReplyPayload {
    std::shared_ptr<M> model;   // empty when the data is missing or does not fit M
};
template <class M> struct QMReplyPayload<QMList<M>> {
    // Nothing when the data is missing, not a list, or an element does not fit M.
    std::optional<std::vector<std::shared_ptr<M>>> list;
    // The list, or no rows when there is none.
    std::vector<std::shared_ptr<M>> rows() const { return list ? *list : std::vector<std::shared_ptr<M>>{}; }
};
template <class M> struct QMReplyPayload<QMLenientList<M>> : QMReplyPayload<QMList<M>> {};
template <> struct QMReplyPayload<QMRawData> {};

template <class Model> struct QMReply : QMNetReply, QMReplyPayload<Model> {};

// A service's operations take a success for the accepted and refused replies, and a failure
// for failed requests (QMNetReply::failed). The screen base's networkFailure() fits every
// failure.
template <class Model> using QMSuccess = std::function<void(const QMReply<Model>&)>;
using QMFailure = std::function<void(const QMNetReply&)>;

// A page of a list, as the API's lists are asked for: "start" (the rows already held) and "rows".
struct QMPageParams {
    long start = 0;
    long rows = 0;
    QM_PARAMS(QMParam("start", &QMPageParams::start), QMParam("rows", &QMPageParams::rows))
    Json json() const;
};

// Sets a parameter to a text where one is given; an absent text sends no key.
void QMPutIfGiven(Json& parameters, const char* key, const std::optional<std::string>& value);

// Where a request goes, when not to its API's URL as the bundle lists it.
struct QMRequestAddress {
    // Text that follows the API's URL: a query the caller built, which the signature does not
    // cover (it signs the parameters only).
    std::string suffix{};
    // A whole address instead of the API's URL: the translation service's, or one the API
    // server handed out. On the API road it must be on the API host, since the request carries
    // the user's token: an address elsewhere is refused (a failed reply without an error).
    std::string url{};
};

// A file sent as the one file part of a multipart form.
struct QMUploadPart {
    std::string formFileName;   // the form field
    std::string fileName;
    std::string mimeType;
    Bytes data;
};

// A model class's table found by the class's name, for a header that only declares the class
// (an endpoint's row): every model class is registered by its name as the program starts.
namespace QMModelNames {
// The class's name as the compiler spells it ("QMActivityModel").
template <class M> constexpr std::string_view of() {
#if defined(__clang__) || defined(__GNUC__)
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr auto start = signature.find("M = ") + 4;
    constexpr auto end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
#else
#error "model class names need __PRETTY_FUNCTION__"
#endif
}
const QMModelTable* tableNamed(std::string_view className);
template <class M> const QMModelTable* table() { return tableNamed(of<M>()); }
}  // namespace QMModelNames

// What an endpoint sends, and what its reply maps to.
struct QMEndpointRow {
    QMEndpointRoute route;
    // The reply's model class (a list's element class); empty where the caller reads the JSON.
    const QMModelTable* (*model)() = nullptr;
    bool list = false;
};

namespace QMRequest {

namespace detail {
template <class M> struct Element { using type = M; };
template <class M> struct Element<QMList<M>> { using type = M; };
template <class M> struct Element<QMLenientList<M>> { using type = M; };
// The models of the entries of a JSON list that fit the class, in order; nothing when the value
// is not a list.
std::optional<std::vector<std::shared_ptr<QMBaseModel>>> fittingEntries(const QMModelTable& cls, const Json& list);

// table(): the class the reply maps to, as the table of requests lists it; sentTable(): the class
// the request manager maps the reply with (none where the entries are mapped here).
template <class M> struct Map {
    static const QMModelTable* table() { return &M::table(); }
    static const QMModelTable* sentTable() { return table(); }
    static void fill(QMReply<M>& reply, const QMResponseData& data) { reply.model = data.template modelAs<M>(); }
};
template <class M> struct Map<QMList<M>> {
    static const QMModelTable* table() { return &M::table(); }
    static const QMModelTable* sentTable() { return table(); }
    static void fill(QMReply<QMList<M>>& reply, const QMResponseData& data) {
        if (data.models) reply.list = data.template modelsAs<M>();
    }
};
template <class M> struct Map<QMLenientList<M>> {
    static const QMModelTable* table() { return &M::table(); }
    static const QMModelTable* sentTable() { return nullptr; }
    // The manager hands the data as JSON; a reply the server accepted has its list mapped here.
    static void fill(QMReply<QMLenientList<M>>& reply, const QMResponseData&) {
        if (reply.status != 1 || !reply.data) return;
        auto entries = fittingEntries(M::table(), *reply.data);
        if (!entries) {
            reply.dataMissing = true;
            return;
        }
        std::vector<std::shared_ptr<M>> list;
        list.reserve(entries->size());
        for (auto& entry : *entries) list.push_back(std::static_pointer_cast<M>(std::move(entry)));
        reply.list = std::move(list);
        reply.data.reset();
    }
};
template <> struct Map<QMRawData> {
    static const QMModelTable* table() { return nullptr; }
    static const QMModelTable* sentTable() { return nullptr; }
    static void fill(QMReply<QMRawData>&, const QMResponseData&) {}
};

using Done = std::function<void(QMNetReply&& reply, const QMResponseData& data)>;
// Sends the request of the endpoint to the address with the parameters (and the file as a
// multipart form); `done` runs on the main queue, once per reply (twice for a cached endpoint
// whose reply is in the cache).
void send(const QMEndpointRoute& endpoint, const QMRequestAddress& address, const Json& parameters,
          const QMModelTable* cls, Done done, const QMUploadPart* file = nullptr);

template <class M> Done typed(std::type_identity_t<QMSuccess<M>> done) {
    return [done = std::move(done)](QMNetReply&& base, const QMResponseData& data) {
        if (!done) return;
        QMReply<M> reply;
        static_cast<QMNetReply&>(reply) = std::move(base);
        Map<M>::fill(reply, data);
        done(reply);
    };
}

template <class M> QMSuccess<M> split(std::type_identity_t<QMSuccess<M>> success, QMFailure failure) {
    return [success = std::move(success), failure = std::move(failure)](const QMReply<M>& reply) {
        if (reply.failed) {
            if (failure) failure(reply);
        } else if (success) {
            success(reply);
        }
    };
}
}  // namespace detail

// An endpoint's row of the table of the app's requests (src/app/QMEndpointTable.h). The model
// class is found by its name, so a header that only declares the model can list the row.
template <class P, class M> QMEndpointRow row(const QMEndpoint<P, M>& endpoint) {
    if constexpr (std::is_same_v<M, QMRawData>) {
        return {endpoint.route, nullptr, false};
    } else {
        using Element = typename detail::Element<M>::type;
        return {endpoint.route, &QMModelNames::table<Element>, !std::is_same_v<M, Element>};
    }
}

// The one send: every reply, failed or not, goes to `done`.
template <class P, class M>
void send(const QMEndpoint<P, M>& endpoint, const Json& parameters, std::type_identity_t<QMSuccess<M>> done) {
    detail::send(endpoint.route, {}, parameters, detail::Map<M>::sentTable(), detail::typed<M>(std::move(done)));
}

// The same, split for a service's callers: failed requests go to `failure`, replies to
// `success`. Either may be empty.
template <class P, class M>
void send(const QMEndpoint<P, M>& endpoint, const Json& parameters, std::type_identity_t<QMSuccess<M>> success,
          QMFailure failure) {
    send(endpoint, parameters, detail::split<M>(std::move(success), std::move(failure)));
}

// The same, sent to another address (a suffix after the API's URL, or a whole address).
template <class P, class M>
void send(const QMEndpoint<P, M>& endpoint, const QMRequestAddress& address, const Json& parameters,
          std::type_identity_t<QMSuccess<M>> success, QMFailure failure) {
    detail::send(endpoint.route, address, parameters, detail::Map<M>::sentTable(),
                 detail::typed<M>(detail::split<M>(std::move(success), std::move(failure))));
}

// A POST endpoint's upload: the parameters and the file as a multipart form, without the API
// headers; a reply that is not JSON text fails without an error.
template <class P, class M>
void upload(const QMEndpoint<P, M>& endpoint, const QMUploadPart& file, const Json& parameters,
            std::type_identity_t<QMSuccess<M>> success, QMFailure failure) {
    detail::send(endpoint.route, {}, parameters, detail::Map<M>::sentTable(),
                 detail::typed<M>(detail::split<M>(std::move(success), std::move(failure))), &file);
}

}  // namespace QMRequest

template <class Params, class Reply>
template <class Done>
void QMEndpoint<Params, Reply>::send(const Params& params, Done&& done) const {
    QMRequest::send(*this, QMParams::json(params), std::forward<Done>(done));
}

template <class Params, class Reply>
template <class Success, class Failure>
void QMEndpoint<Params, Reply>::send(const Params& params, Success&& success, Failure&& failure) const {
    QMRequest::send(*this, QMParams::json(params), std::forward<Success>(success), std::forward<Failure>(failure));
}

// The declared endpoints: every QM_ENDPOINT adds its row once, as the program starts (the app's
// table of requests includes every folder's endpoints header, so a program that links the
// table has them all).
namespace QMEndpointRegistry {
bool add(const QMEndpointRow& row);
const std::vector<QMEndpointRow>& rows();
}  // namespace QMEndpointRegistry

// Declares an endpoint once and lists it in the table of the app's requests:
//
//     QM_ENDPOINT(join, QMEndpoint<JoinParams, QMRawData>{"match_contest_join", QMHTTPMethod::POST});
//
// A view of a declared endpoint that callers send (`activities.whole().sentBy(...)`) is
// declared the same way, so the table lists what goes on the wire.
#define QM_ENDPOINT(name, ...)               \
    inline constexpr auto name = __VA_ARGS__; \
    inline const bool name##Listed_ = QMEndpointRegistry::add(QMRequest::row(name))
