#pragma once
// The introduction block under the material page's player: the title, the difficulty as stars
// and the introduction text, which ends with one credit line per person who prepared the clip
// ("role:  name", the name coloured and tappable) and the clip's rights note. It starts
// collapsed at 92 points; the expand button asks the page for the full height or for 92 again.
#include "src/foundation/controls/TapNameLabel.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class FiveStarBar;
class QMDubbingPublicModel;
class QMEditorsModel;
class UIButton;
class UILabel;

// The introduction text: the description, one line "role:  name" per credit (writing each
// name's UTF-16 range into its credit; a missing name becomes empty) and the rights note.
// `head` goes before the description.
std::string introTextWithCredits(const QMDubbingPublicModel& model, const std::string& head);
// Hands the credits' ranges to the label and runs the analytics of a tapped credit.
void introSetNameRanges(TapNameLabel& label, const QMDubbingPublicModel& model);
void introCreditTapped(const QMDubbingPublicModel* model, long index,
                       const std::function<void(const std::shared_ptr<QMEditorsModel>&)>& block);

struct QMMaterialIntroIds {
    static constexpr UIViewId<UIButton> expandButton{"materialIntro.expandButton"};
};

class QMNewDubbingIntroView : public UIView, public TapNameLabelDelegate {
public:
    static constexpr double kCollapsedHeight = 92;
    static std::shared_ptr<QMNewDubbingIntroView> create();

    std::shared_ptr<UILabel> dubbingNameLabel;
    std::shared_ptr<UILabel> difficultLabel;
    std::shared_ptr<UIView> difficultView;
    std::shared_ptr<UIButton> expandButton;
    std::shared_ptr<TapNameLabel> introlLabel;
    std::shared_ptr<FiveStarBar> starBar;

    std::shared_ptr<QMDubbingPublicModel> courseModel() const { return courseModel_; }
    // Shows the title and stars and lays out the introduction with its credit ranges.
    void setCourseModel(const std::shared_ptr<QMDubbingPublicModel>& model);
    void setDubbingName(const std::string& name);
    void setStarCount(long count);
    // The full height of a plain text in the introduction's font, plus 54.
    void setDesc(const std::string& desc);

    const NSAttributedString& attributeString() const { return attributeString_; }
    double fullHeight = kCollapsedHeight;
    bool isExpanded = false;
    std::function<void(double height)> expandBlock;
    std::function<void(const std::shared_ptr<QMEditorsModel>& editor)> userNameClickBlock;

    void expandButtonClickAction();
    void tapNameLabel(TapNameLabel& label, long index, NSRange range) override;
    void layoutSubviews() override;

private:
    void buildIntroduction();
    std::shared_ptr<QMDubbingPublicModel> courseModel_;
    NSAttributedString attributeString_;
};
