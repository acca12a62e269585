#pragma once
// The pair of the cloud store's reply texts of one two-file upload (the composed video and its
// AAC); the second reply to arrive finds both and the work is posted.
//
// Least form: the two texts; the publishing of a composed dubbing completes it.
#include "platform/core/Object.h"

#include <optional>
#include <string>

class QMUploadData : public Object {
public:
    std::optional<std::string> videoJson;
    std::optional<std::string> audioJson;
};
