#include "src/app/api/QMMsgUnReadManager.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "src/app/api/QMSwitchApiModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/teacherchat/api/BVChatCache.h"

QM_MODEL_TABLE(QMMsgUnReadModel, QMBaseModel) {
    QM_NUMBER(t, msgType);
    QM_NUMBER(t, msgCount);
}

std::shared_ptr<QMMsgUnReadModel> QMMsgUnReadModel::initWithJSONDictionary(const Json& dictionary) {
    return QMModelAdapter::modelOfClass<QMMsgUnReadModel>(dictionary);
}

namespace {
constexpr long kUnreadActivityType = 6;
constexpr long kUnreadCourseType = 7;

std::shared_ptr<QMMsgUnReadModel> unreadStored(long type) {
    Json value = NSUserDefaults::standardUserDefaults()->objectForKey(QMMsgUnReadManager::msgModelUserDefKey(type));
    if (!value.is_object()) return nullptr;
    return QMMsgUnReadModel::initWithJSONDictionary(value);
}

bool unreadMarkDue(long build, long type) {
    if (integerValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("versionCode")) != build) return false;
    Json stored = NSUserDefaults::standardUserDefaults()->objectForKey(QMMsgUnReadManager::msgModelUserDefKey(type));
    return isNull(stored) ? true : boolValue(stored);
}

void unreadHideMark(long type) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(false, QMMsgUnReadManager::msgModelUserDefKey(type));
    defaults->synchronize();
}
}  // namespace

std::string QMMsgUnReadManager::msgModelUserDefKey(long type) {
    return "kQMMsgUnReadManagerKey" + std::to_string(type) + QMLoginUser::userID().value_or("");
}

void QMMsgUnReadManager::saveMsgModelWithModel(const std::shared_ptr<QMMsgUnReadModel>& model, long type) {
    if (!model) return;
    Json dictionary = {{"msgType", model->msgType}, {"msgCount", model->msgCount}};
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(dictionary, msgModelUserDefKey(type));
    defaults->synchronize();
}

void QMMsgUnReadManager::addMsgCountWithType(long type, long count) {
    auto model = unreadStored(type);
    if (model) {
        model->msgCount += count;
    } else {
        model = std::make_shared<QMMsgUnReadModel>();
        model->msgType = type;
        model->msgCount = count;
    }
    saveMsgModelWithModel(model, type);
}

void QMMsgUnReadManager::removeMsgCountWithType(long type, long count) {
    auto model = unreadStored(type);
    if (!model) return;
    model->msgCount -= count;
    saveMsgModelWithModel(model, type);
}

void QMMsgUnReadManager::clearMsgCountWithType(long type) {
    auto model = unreadStored(type);
    if (!model) return;
    model->msgCount = 0;
    saveMsgModelWithModel(model, type);
}

long QMMsgUnReadManager::msgCountWithType(long type) {
    if (!QMLoginManager::sharedManager().hasLogin()) return 0;
    if (type == 5) return BVChatCache::allNoForeignReadCount() > 0 ? 1 : 0;
    auto model = unreadStored(type);
    return model ? static_cast<long>(model->msgCount) : 0;
}

bool QMMsgUnReadManager::needShowActivityMsg() { return unreadMarkDue(173, kUnreadActivityType); }
void QMMsgUnReadManager::hideActivityMsg() { unreadHideMark(kUnreadActivityType); }
bool QMMsgUnReadManager::needShowCourseMsg() { return unreadMarkDue(1073, kUnreadCourseType); }
void QMMsgUnReadManager::hideCourseMsg() { unreadHideMark(kUnreadCourseType); }

bool QMMsgUnReadManager::needTipMsgAtMeTableBar() {
    auto model = unreadStored(0);
    if (model && model->msgCount > 0) return true;
    if (needShowActivityMsg()) return true;
    return QMSwitchApiModel::getShowNew(std::string("shop"));
}
