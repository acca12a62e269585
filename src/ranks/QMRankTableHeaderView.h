#pragma once
// The podium above a rank list: the first three entries, each with avatar, name, membership
// mark, place badge and the entry's value (likes with a like button on the popularity rank,
// the score, or the clock-in days); the rules button; an empty look for a list without
// entries and a loading look with placeholders; and, in its bottom 45 pt when it is given
// its full 260 pt, the rank screen's own tab strip. It knows nothing of requests: the screen
// hands it the entries and hears the user's actions through the blocks.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <vector>

class QMCMTabControlView;
class QMDirectionButton;
class QMHomeShowRecommendModel;
class QMIconImageView;
class UIButton;
class UIImageView;
class UILabel;

struct QMRankHeaderIds {
    // Each of the three places marks its parts alike, first place first.
    static constexpr UIViewId<UIView> place{"rankHeader.place.contentView"};
    static constexpr UIViewId<QMIconImageView> placeAvatar{"rankHeader.place.iconImageView"};
    static constexpr UIViewId<UILabel> placeName{"rankHeader.place.nicknameLabel"};
    static constexpr UIViewId<UIImageView> placeVip{"rankHeader.place.vipImageView"};
    static constexpr UIViewId<QMDirectionButton> placeValue{"rankHeader.place.valueButton"};
    static constexpr UIViewId<QMDirectionButton> ruleButton{"rankHeader.ruleButton"};
    static constexpr UIViewId<UIView> empty{"rankHeader.emptyContentView"};
    static constexpr UIViewId<UIView> tabBand{"rankHeader.tabBgView"};
    static constexpr UIViewId<QMCMTabControlView> tabs{"rankHeader.tabControlView"};
};

class QMRankTableHeaderView : public UIView {
public:
    using Entry = std::shared_ptr<QMHomeShowRecommendModel>;
    static constexpr CGFloat kTabBandHeight = 45;
    // The height with the tab band; a shorter header is the podium alone.
    static constexpr CGFloat kFullHeight = 260;

    static std::shared_ptr<QMRankTableHeaderView> create();

    // 0 puts the like picture on the value buttons (and lets them like), other types none.
    void setRankType(long rankType);
    long rankType() const { return rankType_; }
    // Three or more entries fill the three places, fewer fill the first ones; none is empty.
    void updateHeaderInfo(const std::vector<Entry>& entries);
    const std::vector<Entry>& rankItems() const { return rankItems_; }
    const std::vector<Entry>& rows() const { return rankItems_; }
    // The loading look: every place with placeholders, the entries kept as they were.
    void setIsLoading(bool loading);
    // Selects a tab of the header's strip without calling tabControlDidChangeSelectedIndex.
    void setTabControlViewSelectedIndex(long index);

    // An avatar was tapped: that place's entry, or nil when the list has none for it.
    std::function<void(const Entry&)> touchUserIconBlock;
    std::function<void()> touchRuleDescBlock;
    // (entry, new like flag): called after the header changed the entry itself.
    std::function<void(const Entry&, long)> touchUserSupportBlock;
    std::function<void()> enterLoginVCBlock;
    std::function<void(long selectedIndex, long prevSelectedIndex)> tabControlDidChangeSelectedIndex;

    struct Place {
        std::shared_ptr<UIView> contentView;
        std::shared_ptr<QMIconImageView> iconImageView;
        std::shared_ptr<UILabel> nicknameLabel;
        std::shared_ptr<UIImageView> vipImageView;
        std::shared_ptr<UILabel> rankLabel;
        std::shared_ptr<QMDirectionButton> valueButton;
    };
    const std::vector<Place>& places() const { return places_; }
    std::shared_ptr<UIImageView> bgImageView;
    std::shared_ptr<QMDirectionButton> ruleButton;
    std::shared_ptr<UIView> tabBgView;
    std::shared_ptr<QMCMTabControlView> tabControlView;
    std::shared_ptr<UIView> emptyContentView;
    std::shared_ptr<UIImageView> emptyImageView;
    std::shared_ptr<UILabel> empteTitleLabel, emptySubtitleLabel;

    void onRuleButton();
    void onFirstLikeButton() { onLikeButton(0); }
    void onSecondLikeButton() { onLikeButton(1); }
    void onThirdLikeButton() { onLikeButton(2); }
    // Draws the places' values again from their entries (after a like came back, for instance).
    void refreshValues();
    void layoutSubviews() override;

private:
    void setUp();
    void tapAvatar(std::size_t place);
    void onLikeButton(std::size_t place);
    void updateRankValue(QMDirectionButton& button, const Entry& entry);
    void updateRankValueButtonType();
    void fillPlace(Place& place, const Entry& entry);

    long rankType_ = 0;
    std::vector<Entry> rankItems_;
    std::vector<Place> places_;
};
