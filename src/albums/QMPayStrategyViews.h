#pragma once
// The header and the terms footer of the purchase screens. The header names what is bought,
// how many videos it covers and its price, over the caption of the pay-method list; the
// footer gives the purchase terms. Each has an album mode (captions and terms of a paid album
// instead of a teacher explanation).
#include "platform/ui/UIView.h"

#include <memory>

class QMAlbumStrategyDetailModel;
class QMSpecialDetailDataModel;
class UILabel;

class QMPayStrategyHeaderView : public UIView {
public:
    static constexpr CGFloat kHeight = 190;
    static std::shared_ptr<QMPayStrategyHeaderView> create(CGRect frame);

    std::shared_ptr<UILabel> preNameLabel, preAlbumCountLabel, prePriceLabel;
    std::shared_ptr<UILabel> nameLabel, albumCountLabel, originPriceLabel;
    std::shared_ptr<UIView> firstSeperatorView, secondSeperatorView, bottomSeperatorView, sectionHeaderSeperatorView;
    std::shared_ptr<UILabel> sectionTitleLabel;
    bool isAlbum() const { return isAlbum_; }
    void setIsAlbum(bool album);

    // A strategy: its album's title, "一共%@集" with the course count, "￥%@" with its price.
    void updateHeaderInfo(const std::shared_ptr<QMAlbumStrategyDetailModel>& model);
    // An album: its title, "一共%ld部" with the course count, "￥%@" with its price.
    void updateAlbumHeaderInfo(const std::shared_ptr<QMSpecialDetailDataModel>& model);

    void layoutSubviews() override;

private:
    void build();
    bool isAlbum_ = false;
};

class QMPayStrategyFooterView : public UIView {
public:
    static constexpr CGFloat kHeight = 80;
    static std::shared_ptr<QMPayStrategyFooterView> create(CGRect frame);

    std::shared_ptr<UILabel> preDescLabel, descLabel;
    bool isAlbum() const { return isAlbum_; }
    void setIsAlbum(bool album);

    void layoutSubviews() override;

private:
    void build();
    bool isAlbum_ = false;
};
