#pragma once
// The table of the app's requests: the rows every folder's api/ endpoints list as they are
// declared (QM_ENDPOINT), gathered in one place so that what the app sends can be walked as data
// (the demo server's tests check it against the server's handlers and its request table).
#include <vector>

struct QMEndpointRow;

namespace QMEndpointTable {
std::vector<QMEndpointRow> rows();
}
