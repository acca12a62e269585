#pragma once
// The record of the requests the headless programs send: the tour and the gallery write every
// request the app gives its HTTP client (API requests, pictures, downloads, uploads, the outside
// servers' requests) into requests.txt in their folder, one line a request under the step or
// screen that sent it, so that two versions of the app can be compared request for request.
//
// The file: a section line "## <name>" for each step of the tour or screen of the gallery, then
// the section's requests (see below for their order), each as
//   <method> <target>[ <body>]
// The target is the URL as sent, its query parameters in their order; the origin of a server on
// the loopback address (the demo server and the services it plays, on ports chosen at start) is
// left out, any other is kept. The body: a form body as sent ("a=1&b=2"), a JSON body as its
// text, a multipart body as its parts in order ("name=value" for a field, "name=@<file> <type>"
// for a file, whose bytes are not written), any other body as "<N bytes of TYPE>".
//
// What differs from run to run is written as a placeholder, so that a record made again from
// the same app on freshly seeded servers is the same text: the values of "timestamp", "sign",
// "auth_token", "nonce" and "contacts" as "*" (`normalised`); wherever they stand the device's
// identifiers and push token (UUIDs), the clock in a name (a file or an order named by its
// time), the day's date, the ports the servers were given and digests (of a take recorded live)
// (`scrubbed`). A JSON body that is a list of records (the log upload, whose records are what
// happened, batched as time went) is written as a line for each shape of its records, "<record
// SHAPE>": their keys in order and the types of their values.
//
// The order in which a section's requests are sent depends on how fast earlier replies came
// (the pictures a screen asks for once its list is in): a section's lines are written sorted.
#include <string>

struct HTTPRequest;

namespace LarkwellRequestRecord {

// Starts writing into `path` (appending: a gallery width restarted after a failed screen goes on
// in the same file). The requests sent from now on are recorded until `stop` or the program's
// end.
void start(const std::string& path);

// The requests sent from now on belong to `name` (a tour step, a gallery screen); the section
// before it is written out.
void section(const std::string& name);

// Writes out what is recorded so far (the program ends, or a test reads the file).
void flush();

// Writes out what is recorded and records nothing more.
void stop();

// The line of a request as the record writes it (a line for each record shape of a list of
// records, apart by "\n").
std::string line(const HTTPRequest& request);

// A parameter's value as the record writes it: "*" for a value that differs between runs, the
// value as sent otherwise.
std::string normalised(const std::string& key, const std::string& value);

// `text` with what tells one run from another written as a placeholder wherever it stands:
// a UUID (the device's identifiers, the push token) as "<uuid>"; the clock within ten days of
// `now` (seconds since 1970) as "<clock>", a number of 13 digits in milliseconds, or of 10 digits
// in seconds alone or leading a longer number (an order number made of the clock, the user's id
// and a serial); the date "YYYY-MM-DD" of such a day as "<date>"; the port after a loopback
// address ("127.0.0.1:8710", also escaped as "127.0.0.1%3A8710") as "<port>"; a run of 32 or
// more hexadecimal digits (a digest) as "<digest>". A percent escape is a character of its own:
// "%222026-12-30" holds the date.
std::string scrubbed(const std::string& text, long long now);

}  // namespace LarkwellRequestRecord
