#pragma once
// A comment on a work with its replies, laid out once, when it is mapped, into positioned runs
// (text lines and 20 by 20 emoticon pictures) with the sizes the comment list needs for its
// row heights; and the two comment models of the older comment request.
//
// Layout, with W the width of the screen: body width W - 80; runs in system font 13; the first
// line at y 4 and a line step of 24; a text character starts a new line when the cursor is
// beyond W - 93, an emoticon beyond W - 100; the body is as high as the last line's top + 28;
// a voice comment gets 40 more. A reply starts with the replier's name, " 回复 " and the
// answered name (always runs one to three), then " : " and its text.
//
// Emoticons are the texts of the "FaceMap" user default (picture name -> "[text]") whose
// picture the app has; their runs are marked, so that only they are drawn as pictures.
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

// One laid-out run of a comment body: a text, or the file path of an emoticon picture.
class QMDubbingCommentContentModel : public Object {
public:
    std::string content;
    UIColor contentColor;
    CGRect frame = CGRectZero;
    UIFontPtr contentFont;
    bool isEmoticon = false;   // content is the path of an emoticon picture

    // Default colour "#1B1B1B" and system font 13 unless given.
    static std::shared_ptr<QMDubbingCommentContentModel> initWithContent(const std::string& content, CGRect frame);
    static std::shared_ptr<QMDubbingCommentContentModel> initWithContent(const std::string& content,
                                                                         const UIColor& color, CGRect frame);
    static std::shared_ptr<QMDubbingCommentContentModel> initWithContent(const std::string& content,
                                                                         const UIColor& color, CGRect frame,
                                                                         UIFontPtr font);
};

class QMDubbingCommentModel : public QMBaseModel {
public:
    long commentPid = 0;                  // "pid"
    long commentId = 0;                   // "id"
    long commentUid = 0;                  // "uid"
    std::string commentNickname;          // "nickname"
    std::string commentAvatar;            // "avatar"
    std::string commentComment;           // "comment"; rewritten by the layout
    std::string commentAudio;             // "audio": the voice file of a voice comment
    std::string commentAudioTimelen;      // "audio_timelen": above 0 marks a voice comment
    std::string commentShowTime;          // "show_time": Unix time; its display text on comments on the work
    std::string commentCreateTime;        // "create_time"
    std::string commentToNickname;        // "to_nickname"
    long commentToUid = 0;                // "to_uid": 1 or above marks a reply
    std::vector<std::shared_ptr<QMDubbingCommentModel>> commentReply;   // "reply"
    std::string dubbingRank;              // "rank"
    long talentStatus = 0;                // "is_talent": 2 = certified talent
    std::string dav;                      // "dav"

    // Set by the layout.
    bool isAudio = false;
    bool isReply = false;
    std::vector<std::shared_ptr<QMDubbingCommentContentModel>> parserContentModels;
    CGSize contentSize = CGSizeZero;
    CGSize replyContentSize = CGSizeZero;  // body width, and the sum of the replies' heights
    CGFloat commentCreateTimeWidth = 0;
    CGFloat pointX = 0, pointY = 0;        // the layout cursor
    std::vector<std::u16string> parserContents;
    std::u16string parserContent;

    // Maps one comment object (null elements of "reply" dropped), lays out its replies and
    // then itself. Nothing for a value that is not an object or does not map.
    static std::shared_ptr<QMDubbingCommentModel> initWithJSONDictionary(const Json& dictionary);

    // The layout of this comment; run once (it rewrites the comment and the time).
    void contentSCotrol();
    void parserContentSegments(const std::u16string& text);   // parserContent: split into segments
    void parserContentModel();                          // place the segments
    void parserNickNameContentModel();                  // place the names of a reply
    void parserContentSizeCommon(const std::u16string& segment);   // place the units of a text segment
    void addContentModelByText();                       // the collected text becomes a run

    QM_MODEL(QMDubbingCommentModel)

private:
    bool collecting_ = false;
};

// The comment models of the older comment request; they lay nothing out.
class QMOtherDubbingDiscussReplayInfoModel : public QMBaseModel {
public:
    std::string infoId;         // "id"
    std::string infoPid;        // "pid"
    std::string infoUid;        // "uid"
    std::string infoToUid;      // "to_uid"
    std::string firstId;        // "first_id"
    std::string createTime;     // "create_time"
    std::string comment;        // "comment"
    std::string audio;          // "audio"
    std::string audioTimelen;   // "audio_timelen"
    std::string toNickname;     // "to_nickname"
    std::string nickName;       // "nickname"
    std::string avatar;         // "avatar"

    QM_MODEL(QMOtherDubbingDiscussReplayInfoModel)
};

class QMOtherDubbingDiscussInfoModel : public QMOtherDubbingDiscussReplayInfoModel {
public:
    std::vector<std::shared_ptr<QMOtherDubbingDiscussReplayInfoModel>> replyArray;   // "reply"

    QM_MODEL(QMOtherDubbingDiscussInfoModel)
};
