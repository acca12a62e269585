#pragma once
#include <nlohmann/json_fwd.hpp>

using Json = nlohmann::ordered_json;
