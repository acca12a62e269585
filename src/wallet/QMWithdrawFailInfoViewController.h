#pragma once
// Why a withdrawal failed: the reason in red under the title. Least form; completed by the
// withdrawal feature.
#include "src/foundation/screens/QMCommonViewController.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class UILabel;

struct QMWithdrawFailInfoIds {
    static constexpr UIViewId<UILabel> info{"withdrawFailInfo.infoLabel"};
};

class QMWithdrawFailInfoViewController : public QMCommonViewController {
public:
    void viewDidLoad() override;
    void setFailInfo(const std::string& failInfo);
    const std::string& failInfo() const { return failInfo_; }
    std::shared_ptr<UILabel> infoLabel;

private:
    void showInfo();
    std::string failInfo_;
};
