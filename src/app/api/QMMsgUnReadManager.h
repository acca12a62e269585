#pragma once
// Small unread marks of the current user in the standard user defaults: a counter per message
// type (only 0, missed teacher calls, is in use), the computed teacher-chat mark (type 5), two
// one-off new-item marks of particular builds (6 activity list in build 173, 7 course entry in
// build 1073), and whether the personal-centre tab shows its dot. Keys are
// "kQMMsgUnReadManagerKey" + type + user id; entries outlive logout.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>

class QMMsgUnReadModel : public QMBaseModel {
public:
    long long msgType = 0;
    long long msgCount = 0;
    QM_MODEL(QMMsgUnReadModel)
    // The model of a dictionary, or nothing (the mapping error is logged).
    static std::shared_ptr<QMMsgUnReadModel> initWithJSONDictionary(const Json& dictionary);
};

class QMMsgUnReadManager {
public:
    // The counter of missed teacher calls.
    static constexpr long kMissedCallsType = 0;
    static std::string msgModelUserDefKey(long type);
    static void saveMsgModelWithModel(const std::shared_ptr<QMMsgUnReadModel>& model, long type);
    static void addMsgCountWithType(long type, long count);
    static void removeMsgCountWithType(long type, long count);
    static void clearMsgCountWithType(long type);
    // 0 when logged out; type 5: 1 while the teacher chat has unread messages.
    static long msgCountWithType(long type);
    static bool needShowActivityMsg();
    static void hideActivityMsg();
    static bool needShowCourseMsg();
    static void hideCourseMsg();
    static bool needTipMsgAtMeTableBar();
};
