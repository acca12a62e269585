#include "tests/src/wallet/WalletFixtures.h"

#include "platform/core/Json.h"

Json billJson(const std::string& id, long long createTime, long type, long state, const std::string& remark,
              const std::string& amount, const std::string& desc, const std::string& orderId) {
    return {{"id", id},         {"out_order_id", orderId}, {"trade_type", type},      {"amount", amount},
            {"description", desc}, {"create_time", createTime}, {"status", state}, {"status_str", remark},
            {"from", 1},        {"remark", ""}};
}
