#pragma once
// The person page's own rows:
//   QMPersonInfoTableViewCell: the info tab's profile row (location, school, birthday,
//     signature);
//   QMPersonImageGridTableViewCell: one album row of up to three photos side by side;
//   QMPersonPageHostCompetitionTableViewCell: one contest the user hosts, with its state.
// They only show and report taps; the page hands them their objects and callbacks.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMOriginalDubCompetitionListModel;
class QMOtherPersonHomePagePersonModel;
class QMPhotoModel;
class QMStyleSheet;
class UIButton;
class UIImageView;
class UILabel;

struct QMPersonInfoCellIds {
    static constexpr UIViewId<UILabel> place{"personInfoRow.place"};
    static constexpr UIViewId<UILabel> school{"personInfoRow.school"};
    static constexpr UIViewId<UILabel> birthday{"personInfoRow.birthday"};
    static constexpr UIViewId<UILabel> signature{"personInfoRow.signature"};
};

class QMPersonInfoTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMPersonInfoTableViewCell> create(const std::string& reuseIdentifier = "QMPersonInfoTableViewCell");
    explicit QMPersonInfoTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UILabel> preLocalLabel, preSchoolLabel, preBirthdayLabel, preSignLabel;
    std::shared_ptr<UILabel> localLabel, schollLabel, birthdayLabel, signLabel;

    // Nil changes nothing.
    void updateDataInfo(const std::shared_ptr<QMOtherPersonHomePagePersonModel>& model);
    // "Province∙City" from the region table "Unidic" (parsed again only when the file
    // changes); "" when the id has fewer than 3 characters or neither table knows it.
    static std::string translateCityID2Name(const std::string& cityID);

    void layoutSubviews() override;
};

struct QMPersonImageGridCellIds {
    static constexpr UIViewId<UIImageView> photo{"personPhotoRow.photo"};
};

class QMPersonImageGridTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMPersonImageGridTableViewCell> create(const std::string& reuseIdentifier = "QMPersonImageGridTableViewCell");
    explicit QMPersonImageGridTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UIImageView> leftImageView, midImageView, rightImageView;
    std::vector<std::shared_ptr<UIImageView>> imageViews;   // left, middle, right
    NSIndexPath indexPath;
    // The tapped photo's index in the whole album (3r, 3r + 1, 3r + 2 for row r).
    std::function<void(NSInteger index)> touchImageBlock;

    void setIndexPath(const NSIndexPath& path) { indexPath = path; }
    void setTouchImageBlock(std::function<void(NSInteger)> block) { touchImageBlock = std::move(block); }
    void updateCellInfo(const std::vector<std::shared_ptr<QMPhotoModel>>& photos);
    // ⌊(W − 50) / 3⌋ for a screen W points wide.
    static CGFloat photoSide(CGFloat screenWidth);

    void layoutSubviews() override;

private:
    void setupContent();
};

struct QMHostCompetitionCellIds {
    static constexpr UIViewId<UILabel> status{"hostContestRow.status"};
    static constexpr UIViewId<UILabel> name{"hostContestRow.name"};
    static constexpr UIViewId<UILabel> duration{"hostContestRow.duration"};
    static constexpr UIViewId<UILabel> playerCount{"hostContestRow.playerCount"};
    static constexpr UIViewId<UIButton> joinButton{"hostContestRow.joinButton"};
};

class QMPersonPageHostCompetitionTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMPersonPageHostCompetitionTableViewCell> create(
        const std::string& reuseIdentifier = "kQMPersonPageHostCompetitionTableViewCellIdentifier");
    explicit QMPersonPageHostCompetitionTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UIView> avatarContentView;
    std::shared_ptr<UIImageView> avatarImageView;
    std::shared_ptr<UILabel> statusLabel, nameLabel, durationLabel, playerCountLabel;
    std::shared_ptr<UIButton> joinButton;
    std::shared_ptr<QMOriginalDubCompetitionListModel> model;
    std::shared_ptr<QMStyleSheet> css;
    std::function<void()> joinCompetitionBlock;

    void setCellWithModel(const std::shared_ptr<QMOriginalDubCompetitionListModel>& contest);
    void setJoinCompetitionBlock(std::function<void()> block) { joinCompetitionBlock = std::move(block); }
    void joinButtonClickAction(const std::shared_ptr<Object>& sender);

    void layoutSubviews() override;

private:
    void awakeFromNib();
};
