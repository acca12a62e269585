#pragma once
// The call kit's sign-in code as the API server signs it for the kit's nonce (the reply of
// QMCommonLibEndpoints::signCheck).
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>

class BVAVCloudSignInfoModel : public QMBaseModel {
public:
    std::string accountType;   // "account_type"
    std::string expire;        // "justalk_expire"
    std::string identifier;    // "justalk_identifier"
    std::string sdkAppid;      // "sdk_appid"
    std::string tls;           // "justalk_tls": the signed code for the kit
    QM_MODEL(BVAVCloudSignInfoModel)
};

class BVAVCloudSignInfoTopModel : public QMBaseRootModel {
public:
    std::shared_ptr<BVAVCloudSignInfoModel> signInfoModel;   // "data"
    QM_MODEL(BVAVCloudSignInfoTopModel)
};
