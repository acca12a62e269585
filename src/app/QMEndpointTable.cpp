#include "src/app/QMEndpointTable.h"

// Every folder's endpoints, so that a program linking the table has each one's rows listed.
#include "src/CommonLib/api/QMCommonLibEndpoints.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/ads/api/QMAdsEndpoints.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/app/api/QMAppEndpoints.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/lessons/api/QMLessonEndpoints.h"
#include "src/net/QMEndpoint.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/ranks/api/QMRankEndpoints.h"
#include "src/search/api/QMSearchEndpoints.h"
#include "src/studio/api/QMStudioEndpoints.h"
#include "src/teacherchat/api/QMTeacherChatEndpoints.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"

std::vector<QMEndpointRow> QMEndpointTable::rows() { return QMEndpointRegistry::rows(); }
