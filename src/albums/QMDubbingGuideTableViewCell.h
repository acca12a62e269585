#pragma once
// The row of my purchases: cover, a kind mark (" 付费专辑 " for bought albums, " 专辑 " for
// albums whose teacher explanation was bought), the album title, the purchase time and, for
// albums with a teacher explanation, the " 攻略 " mark on the cover.
#include "platform/ui/UITableView.h"

#include <memory>
#include <string>

class QMBoughtAlbumModel;
class UIImageView;
class UILabel;

class QMDubbingGuideTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "kMyDubbingGuideCell";
    static std::shared_ptr<QMDubbingGuideTableViewCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    explicit QMDubbingGuideTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UIImageView> albumImage;
    std::shared_ptr<UILabel> albumMarke, albumTitle, buyDate, strateMarkLabel;
    bool boughtAlbum = false;

    void awakeFromNib();
    void updateCellInfo(const std::shared_ptr<QMBoughtAlbumModel>& model);
    void layoutSubviews() override;
};
