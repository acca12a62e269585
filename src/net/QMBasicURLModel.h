#pragma once
// The page URLs of the "basic_html5" reply.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMBasicURLModel : public QMBaseModel {
public:
    std::string help_url;
    std::string bestshow_url;
    std::string joinus_url;
    std::string talent_help_url;
    std::string about_url;
    std::string install_url;
    std::string group_use_url;
    std::string match_apply;
    std::string match_agreement;
    std::string match_introduce;
    std::string ranking_url;
    std::string clockInRuleUrl;   // "sign_url"
    QM_MODEL(QMBasicURLModel)
};
