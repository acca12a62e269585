#pragma once
// Course tiles of the home modules: cover, title, subtitle, play count and a member tag; and
// the general course-or-album tile with its paid, member, album and strategy tags and, in pick
// mode, a check box whose taps go to the delegate.
#include "src/foundation/controls/QMHomeBaseCollectionViewCell.h"
#include "src/home/api/QMCourseTile.h"

class QMHomeCourseModel;
class QMMoreCourseSelectButton;
class UILongPressGestureRecognizer;

class QMHomeCourseCollectionViewCell : public QMHomeBaseCollectionViewCell {
public:
    static std::shared_ptr<QMHomeCourseCollectionViewCell> create() { return make<QMHomeCourseCollectionViewCell>(); }
    std::shared_ptr<UILabel> vipLabel;
    std::shared_ptr<UIImageView> shadowImageView;

    void updateCellInfo(const std::shared_ptr<Object>& item) override;
    void awakeFromNib() override;

protected:
    void loadLayout() override;
    void layoutCellViews() override;
};

class QMHomeAlbumCollectionViewCell : public QMHomeBaseCollectionViewCell, public QMCourseTile {
public:
    static std::shared_ptr<QMHomeAlbumCollectionViewCell> create() { return make<QMHomeAlbumCollectionViewCell>(); }

    std::shared_ptr<UILabel> albumMarkLabel;
    std::shared_ptr<UILabel> strateMarkLabel;
    std::shared_ptr<QMMoreCourseSelectButton> checkButton;
    std::weak_ptr<QMHomeAlbumCollectionViewCellDelegate> delegate;
    NSIndexPath indexPath;
    bool isAlbum = false;
    bool checkButtonHidden = false;
    bool albumMarkHidden = false;
    std::shared_ptr<QMHomeCourseModel> specialCourseData;   // held for the album screen

    void setIsAlbum(bool value) { isAlbum = value; }
    void setAlbumMarkHidden(bool hidden) override;
    void setCheckButtonHidden(bool hidden) override;
    void setCheckButtonStatus(bool selected) override;
    void setIndexPath(const NSIndexPath& ip) override { indexPath = ip; }
    void setDelegate(const std::shared_ptr<QMHomeAlbumCollectionViewCellDelegate>& d) override { delegate = d; }
    void setSpecialCourseData(const std::shared_ptr<QMHomeCourseModel>& data) override { specialCourseData = data; }
    void setTitle(const std::string& title) override;
    void showMark(const std::optional<std::string>& text) override;

    void updateCellInfo(const std::shared_ptr<Object>& item) override;
    void awakeFromNib() override;
    void onClickButtonAction();
    void onPrivewVideoInfoGesture(const std::shared_ptr<UILongPressGestureRecognizer>& gesture = nullptr);

protected:
    void loadLayout() override;
    void layoutCellViews() override;
};
