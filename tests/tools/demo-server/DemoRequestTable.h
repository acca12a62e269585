#pragma once
// The table of every request the demo server answers, as the app sends it: the road it takes
// (signed GET or POST, whole-reply, account, upload), its parameters, and the model class its
// service maps the reply into. DemoRequestTableTest drives each row against a started server as
// the first sample user, in order (a row may use what an earlier one wrote).
#include "platform/core/Json.h"

#include <string>
#include <vector>

class QMModelTable;

namespace demo_request_table {

enum class Road {
    Get,          // envelope GET with the signature and common parameters
    Post,         // envelope POST with the signature and common parameters
    WholeGet,     // whole-reply GET
    WholePost,    // whole-reply POST
    Account,      // POST without signature or common parameters (log-in, registration)
    AccountGet,   // GET without them (the text-message code)
    Refresh,      // the token gate's refresh: GET without them, whole reply
    Upload,       // multipart POST: a PNG in the form field named by "file"
};

// How the reply's data maps into the model: the data itself (an object, or a list of which every
// element must map), every element of a list under a key of the data, or the whole reply.
enum class Shape { Data, ListAt, Whole };

struct Case {
    std::string api;
    Road road;
    Json params;
    const QMModelTable* model = nullptr;   // nothing: the app reads the reply by hand
    Shape shape = Shape::Data;
    std::string listKey = {};              // for Shape::ListAt
};

const std::vector<Case>& cases();

// "$contacts": the phone's address book (Lucy's number under the name 王丽) as the app encrypts
// it with the certificate of the main bundle.
std::string contactsUpload();

}  // namespace demo_request_table
