#pragma once
// One introduction row of a foreign teacher's page: a title and a text, or for the video row a
// thumbnail with a play symbol. The page fills the outlets itself.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class UIImageView;
class UILabel;

struct QMTeacherIntroductionCellIds {
    static constexpr UIViewId<UILabel> name{"teacherIntroductionCell.nameLabel"};
    static constexpr UIViewId<UILabel> text{"teacherIntroductionCell.descriptionLabel"};
    static constexpr UIViewId<UIImageView> video{"teacherIntroductionCell.videoImage"};
    static constexpr UIViewId<UIImageView> play{"teacherIntroductionCell.playImage"};
};

struct BVTeacherIntroductionViewIds {
    static constexpr UIViewId<UIButton> videoButton{"teacherIntroduction.videoButton"};
};

class QMTeacherIntroDuctionTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "kTeacherInfoTableViewCell";
    // Where the text starts and how wide it is, for the page's row heights.
    static constexpr CGFloat kTextTop = 38;
    explicit QMTeacherIntroDuctionTableViewCell(std::string reuseIdentifier = kReuseIdentifier);

    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> descriptionLabel;
    std::shared_ptr<UIImageView> videoImage;
    std::shared_ptr<UIImageView> playImage;

    void updateCellInfoWithString(const std::string&) {}
    void layoutSubviews() override;
};

class QMTeacherDetailDataModel;

// The introduction laid out in one view, with a video button and section headings.
class BVTeacherIntroductionViewDelegate {
public:
    virtual ~BVTeacherIntroductionViewDelegate() = default;
    virtual void didAudioIntroduce(const std::shared_ptr<UIView>& view) = 0;
};

class UIButton;

class BVTeacherIntroductionView : public UIView {
public:
    static std::shared_ptr<BVTeacherIntroductionView> create(CGRect frame, const std::shared_ptr<QMTeacherDetailDataModel>& model);
    BVTeacherIntroductionView(CGRect frame, std::shared_ptr<QMTeacherDetailDataModel> model);

    std::shared_ptr<QMTeacherDetailDataModel> teacherDetailDataModel;
    std::weak_ptr<BVTeacherIntroductionViewDelegate> introductionDelegate;
    std::vector<std::shared_ptr<Object>> languageArray;
    long index = 0;
    double beginPosition = 0, endPosition = 0;

    std::vector<std::shared_ptr<UILabel>>& lableArray();
    std::shared_ptr<UIImageView> imageView();
    std::shared_ptr<UIButton> videoButton();

    void createLabelView();
    double littleHeight();
    double largeHeight();
    void buttonClick(const std::shared_ptr<Object>& sender);

private:
    std::vector<std::shared_ptr<UILabel>> lableArray_;
    std::shared_ptr<UIImageView> imageView_;
    std::shared_ptr<UIButton> videoButton_;
};
