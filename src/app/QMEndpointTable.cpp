#include "src/app/QMEndpointTable.h"

#include "src/CommonLib/api/QMCommonLibEndpoints.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/app/api/QMAppEndpoints.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/net/QMEndpoint.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/studio/api/QMStudioEndpoints.h"
#include "src/teacherchat/api/QMTeacherChatEndpoints.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"

std::vector<QMEndpointRow> QMEndpointTable::rows() {
    std::vector<QMEndpointRow> rows;
    for (auto folder : {
             QMAppEndpoints::all,
             QMNetEndpoints::all,
         }) {
        auto more = folder();
        rows.insert(rows.end(), more.begin(), more.end());
    }
    const auto& declared = QMEndpointRegistry::rows();
    rows.insert(rows.end(), declared.begin(), declared.end());
    return rows;
}
