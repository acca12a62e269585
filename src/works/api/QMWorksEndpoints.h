#pragma once
// The works API: a work's detail, likes, comments and replies, shares and recommendations,
// posting, pinning and deleting a work, and a member's works, declared once. A caller that reads
// a reply otherwise than the works services takes a view of the same declaration
// (QMEndpoint::whole(), raw()); the older detail and comment clients, which map the whole reply
// into models of their own, have theirs named below each.
#include "src/net/QMEndpoint.h"

class QMDubbingDetailModel;
class QMHomeShowRecommendModel;
class QMOtherDubbingDiscussInfoModel;
class QMOtherDubbingDiscussReplayInfoModel;
class QMOtherDubbingModel;
class QMShowUploadModel;

namespace QMWorksEndpoints {

// Counts a share of a work ("show_id", the user and the device); nobody reads the reply.
inline constexpr QMEndpoint<QMRawData> workShareCount{"show_shares", QMHTTPMethod::POST};
// Recommends a work to the best works ("show_id").
inline constexpr QMEndpoint<QMRawData> workRecommend{"show_show_recommend", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMRawData> checkSupport{"show_check_support", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMRawData> commentList{"show_comment_list_new", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMDubbingDetailModel> showDetail{"show_detail", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMOtherDubbingModel> showDetailWhole = showDetail.wholeAs<QMOtherDubbingModel>();
inline constexpr QMEndpoint<QMRawData> commentDelete{"show_comment_delete", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> commentAdd{"show_comment_add", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMOtherDubbingDiscussReplayInfoModel> commentAddWhole =
    commentAdd.wholeAs<QMOtherDubbingDiscussReplayInfoModel>();
inline constexpr QMEndpoint<QMRawData> commentReply{"show_comment_reply", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMOtherDubbingDiscussInfoModel> commentListV313{"show_comment_list_v313", QMHTTPMethod::GET,
                                                                            QMReplyCache::None, QMReplyForm::Whole};
// Posting the work; the reply's data is its upload record.
inline constexpr QMEndpoint<QMShowUploadModel> showAdd{"show_add", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> placeTop{"show_myshow_top", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> cancelTop{"show_cancel_top", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> showDelete{"show_delete", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMList<QMHomeShowRecommendModel>> memberShows{"member_show_list", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMRawData> version{"show_getVersion", QMHTTPMethod::GET};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMWorksEndpoints
