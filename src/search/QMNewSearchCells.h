#pragma once
// The views the search page fills: the word grid row with its word cells and the section
// header above it, the suggestion row, the user row with its follow button, the course and
// album result cells and the albums' see-all footer. Each is made through create(), which
// lays it out and styles it; the owner fills it and takes its taps through its callbacks.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMDirectionButton;
class QMHotSearchModel;
class QMNewSearchResultAlbumModel;
class QMNewSearchResultCourseModel;
class QMULUserModel;
class UIButton;
class UIImageView;
class UILabel;

// One hot word or history word; with the serial shown, its number on a coloured badge.
class QMHotSearchCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<QMHotSearchCollectionViewCell> create();
    std::shared_ptr<UIView> serialNumberView;
    std::shared_ptr<UILabel> serialNumberLabel, titleLabel;
    void updateCellWithModel(const std::shared_ptr<QMHotSearchModel>& model, bool showSerial, long serial);
};

// A grid of words, two to a line, 39 points a line.
class QMNewSearchTableViewCell : public UITableViewCell, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    static std::shared_ptr<QMNewSearchTableViewCell> create(const std::string& reuseIdentifier);
    using UITableViewCell::UITableViewCell;
    std::shared_ptr<UICollectionView> collectionView;
    std::vector<std::shared_ptr<QMHotSearchModel>> dataArray;
    bool showSerial = false;
    std::function<void(const std::shared_ptr<QMHotSearchModel>&, long index)> selectSearchBlock;
    void updateCellWithDataArray(const std::vector<std::shared_ptr<QMHotSearchModel>>& words, bool serial);
    void layoutSubviews() override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
};

class QMNewSearchSectionHeaderView : public UITableViewHeaderFooterView {
public:
    static std::shared_ptr<QMNewSearchSectionHeaderView> create(const std::string& reuseIdentifier);
    using UITableViewHeaderFooterView::UITableViewHeaderFooterView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIButton> button;
    std::shared_ptr<UIView> bottomLineView;
    std::function<void()> buttonBlock;
    void setSectionTitle(const std::string& title, bool showButton);
    void layoutSubviews() override;
};

// A title suggestion with the first case-insensitive occurrence of the keyword in green.
class QMNewSearchFuzzyTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMNewSearchFuzzyTableViewCell> create(const std::string& reuseIdentifier);
    using UITableViewCell::UITableViewCell;
    std::shared_ptr<UILabel> resultLabel;
    void updateCellWithResult(const std::string& title, const std::string& keyWord);
    void layoutSubviews() override;
};

class QMNewSearchUserResultTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMNewSearchUserResultTableViewCell> create(const std::string& reuseIdentifier);
    using UITableViewCell::UITableViewCell;
    std::shared_ptr<UIImageView> avatarImageView;
    std::shared_ptr<UILabel> nameLabel, tvmIDLabel;
    std::shared_ptr<QMDirectionButton> concernButton;
    std::shared_ptr<QMULUserModel> model;
    // YES when the viewer does not follow the row's user yet.
    std::function<void(bool concern)> concernBlock;
    void updateCellWithUserModel(const std::shared_ptr<QMULUserModel>& user);
    void setFollowStatus(long isFollowed, long isFollowing);
    void layoutSubviews() override;
};

class QMNewSearchResultVideoCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<QMNewSearchResultVideoCollectionViewCell> create();
    std::shared_ptr<UIImageView> postImageView, countImageView;
    std::shared_ptr<UILabel> countLabel, titleLabel, descLabel, vipLabel;
    void updateCellWithCourseModel(const std::shared_ptr<QMNewSearchResultCourseModel>& course);
    void layoutSubviews() override;
};

class QMNewSearchResultAlbumCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<QMNewSearchResultAlbumCollectionViewCell> create();
    std::shared_ptr<UIImageView> postImageView, countImageView;
    std::shared_ptr<UILabel> typeLabel, countLabel, titleLabel, videoCountLabel, descLabel, strateMarkLabel;
    std::shared_ptr<UIView> separatorView;
    void updateCellWithAlbumModel(const std::shared_ptr<QMNewSearchResultAlbumModel>& album);
    void layoutSubviews() override;
};

// Under the first two albums: "查看全部专辑" opens every album of the keyword.
class QMNewSearchVideoResultAlbumCollectionReusableView : public UICollectionReusableView {
public:
    static std::shared_ptr<QMNewSearchVideoResultAlbumCollectionReusableView> create();
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIImageView> toAllImageView;
    std::shared_ptr<UIView> separatorView, bottomSeparator;
    std::function<void()> clickBlock;
    void layoutSubviews() override;
};
