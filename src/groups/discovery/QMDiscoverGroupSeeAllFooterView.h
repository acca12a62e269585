#pragma once
// The "see all" footer under a recommended section of the group discovery page: a caption and an
// arrow; a tap anywhere on it runs clickBlock.
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>
#include <string>

class UIImageView;
class UILabel;

inline const std::string kQMDiscoverGroupSeeAllFooterViewIdentifier = "kQMDiscoverGroupSeeAllFooterViewIdentifier";

class QMDiscoverGroupSeeAllFooterView : public UITableViewHeaderFooterView {
public:
    static std::shared_ptr<QMDiscoverGroupSeeAllFooterView> create(
        const std::string& reuseIdentifier = kQMDiscoverGroupSeeAllFooterViewIdentifier);
    explicit QMDiscoverGroupSeeAllFooterView(std::string reuseIdentifier);
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIImageView> seeAllImageView;
    std::function<void()> clickBlock;

    void layoutSubviews() override;

private:
    void build();
};
