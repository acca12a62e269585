#pragma once
// A contest's details: who may take part, introduction, rules, prizes (when there are any) and,
// for the creator alone, the invite code, long-pressed to copy.
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class QMMatchInfoModel;
class UILabel;
class UIScrollView;

class QMMatchDetailViewController : public QMCommonViewController {
public:
    std::shared_ptr<QMMatchInfoModel> detailModel;
    std::shared_ptr<UILabel> matchLimit;
    std::shared_ptr<UILabel> matchDesc;
    std::shared_ptr<UILabel> matchRule;
    std::shared_ptr<UILabel> matchPrize;
    std::shared_ptr<UILabel> matchCode;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<UIScrollView> scrollView_;
};
