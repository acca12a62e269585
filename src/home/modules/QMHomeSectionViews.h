#pragma once
// The views around the modules of the module pages: the section header (icon, title, and for
// the textbook module a more button), the section footer (more and refresh buttons over a grey
// band), and the channel row with one entrance tile per entrance. They hold no logic beyond
// styling (and the channel's analytics event); actions go to the blocks the view model sets.
#include "platform/ui/UICollectionView.h"
#include "src/foundation/controls/QMHomeBaseCollectionViewCell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NSLayoutConstraint;
class QMDirectionButton;
class QMHomeChannelEntranceModel;
class UIButton;

class QMHomeCollectionViewSectionHeaderView : public UICollectionReusableView {
public:
    static std::shared_ptr<QMHomeCollectionViewSectionHeaderView> create();

    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIButton> moreButton;
    std::shared_ptr<UIImageView> arrowImageView;
    std::shared_ptr<UIImageView> rankImageView;
    std::shared_ptr<UIView> topLinebreakView, bottomLinebreakView;
    CGFloat bottomLinebreakViewHeight = 0, topLinebreakViewHeight = 0;
    std::string headerModule;
    NSIndexPath indexPath;
    std::function<void(const NSIndexPath&, const std::string&)> headerActionBlock;

    void awakeFromNib();
    void hideBreakline();
    void moreAction();
    void layoutSubviews() override;
};

class QMHomeCollectionViewSectionFooterView : public UICollectionReusableView {
public:
    static std::shared_ptr<QMHomeCollectionViewSectionFooterView> create();
    using ButtonBlock = std::function<void(const NSIndexPath&, const std::string& module, const std::string& identifier)>;

    std::string module;
    std::string identifier;
    NSIndexPath indexPath;
    bool hideContentView = false;
    std::shared_ptr<UIView> contentBgView;
    std::shared_ptr<UIView> topSeperatorView, midSeperatorView;
    std::shared_ptr<QMDirectionButton> moreButton, refreshButton;
    std::shared_ptr<UIView> bottomGrayView;
    ButtonBlock touchMoreButtonBlock, touchRefreshButtonBlock;

    void awakeFromNib();
    void setHideContentView(bool hide);
    void onMoreButtonAction();
    void onRefreshButtonAction();
    void layoutSubviews() override;
};

class QMHomeChannelEntranceItemCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<QMHomeChannelEntranceItemCollectionViewCell> create();
    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UILabel> titleLabel;
    void setHighlighted(bool highlighted) override;
    void updateCellInfo(const std::shared_ptr<QMHomeChannelEntranceModel>& entrance);
    void layoutSubviews() override;
};

class QMHomeChannelCollectionViewCell : public QMHomeBaseCollectionViewCell,
                                        public UICollectionViewDataSource,
                                        public UICollectionViewDelegate {
public:
    static std::shared_ptr<QMHomeChannelCollectionViewCell> create() { return make<QMHomeChannelCollectionViewCell>(); }

    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UICollectionViewFlowLayout> layout;
    std::vector<std::shared_ptr<QMHomeChannelEntranceModel>> items;
    std::function<void(const std::shared_ptr<QMHomeChannelEntranceModel>&)> clickChannelEntranceBlock;

    void awakeFromNib() override;
    void updateCellInfo(const std::shared_ptr<Object>& item) override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                               const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

protected:
    void loadLayout() override;
    void layoutCellViews() override;
};
