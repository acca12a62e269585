// Headers that most of the project's sources include, compiled once per build and handed to
// every library source (see larkwell_library in cmake/Larkwell.cmake). Only the standard
// library and the platform layer: sources of the platform must not see the application.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"

// What nearly every source asks of JSON values is worked out once here rather than in each
// compile: whether a text literal of each length, the numbers, texts and lists make one (each
// literal length is a type of its own, and each costs a long chain of checks). The answers are
// kept in the precompiled header.
namespace larkwell_pch {
template <std::size_t... N>
constexpr bool jsonTakesTexts(std::index_sequence<N...>) {
    return (std::is_constructible_v<Json, const char (&)[N + 1]> && ...);
}
static_assert(jsonTakesTexts(std::make_index_sequence<96>()));
static_assert(std::is_constructible_v<Json, int> && std::is_constructible_v<Json, long> &&
              std::is_constructible_v<Json, long long> && std::is_constructible_v<Json, unsigned> &&
              std::is_constructible_v<Json, unsigned long> && std::is_constructible_v<Json, double> &&
              std::is_constructible_v<Json, float> && std::is_constructible_v<Json, bool> &&
              std::is_constructible_v<Json, std::string> && std::is_constructible_v<Json, const std::string&> &&
              std::is_constructible_v<Json, std::string&> && std::is_constructible_v<Json, const char*> &&
              std::is_constructible_v<Json, std::nullptr_t> && std::is_constructible_v<Json, Json&> &&
              std::is_constructible_v<Json, const Json&> && std::is_constructible_v<Json, std::vector<Json>> &&
              std::is_constructible_v<Json, std::vector<std::string>> &&
              std::is_constructible_v<Json, std::vector<int>>);
}  // namespace larkwell_pch
