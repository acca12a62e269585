#pragma once
// The page a host opens for a web advert.
#include <memory>
#include <string>

class QMAdvertModel;
class QMCommonWebViewController;

// The address under the advert's title (or "英语Tovimo"), shareable when the advert allows it,
// with its title, text and picture.
std::shared_ptr<QMCommonWebViewController> webPageForAdvert(const std::string& url, const std::string& title,
                                                            const std::shared_ptr<QMAdvertModel>& model);
