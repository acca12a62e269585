#pragma once
// The call kit's whiteboard objects: a doodle session (page count, one picture per page, the
// history of actions), page pictures and actions with their JSON attributes, and the action
// record that travels as in-call stream data (Base64 of a big-endian binary record).
#include <memory>
#include <string>

struct DoodleSessionData;
struct DoodleImageData;
struct DoodleActionData;
using DoodleSession = std::shared_ptr<DoodleSessionData>;
using DoodleImage = std::shared_ptr<DoodleImageData>;
using DoodleAction = std::shared_ptr<DoodleActionData>;

// Attribute keys.
inline constexpr const char* MtcDoodlePageIdKey = "MtcDoodlePageIdKey";
inline constexpr const char* MtcDoodlePageCountKey = "MtcDoodlePageCountKey";
inline constexpr const char* MtcDoodleImageNameKey = "MtcDoodleImageNameKey";
inline constexpr const char* MtcDoodleImageUriKey = "MtcDoodleImageUriKey";
inline constexpr const char* MtcDoodleImageTypeKey = "MtcDoodleImageTypeKey";
inline constexpr const char* MtcDoodleResolutionKey = "MtcDoodleResolutionKey";
inline constexpr const char* MtcDoodlePositionKey = "MtcDoodlePositionKey";
inline constexpr const char* MtcDoodleActionTypeKey = "MtcDoodleActionTypeKey";
inline constexpr const char* MtcDoodleSeqNoKey = "MtcDoodleSeqNoKey";
inline constexpr const char* MtcDoodleBrushKey = "MtcDoodleBrushKey";
inline constexpr const char* MtcDoodleWidthKey = "MtcDoodleWidthKey";
inline constexpr const char* MtcDoodleColorKey = "MtcDoodleColorKey";
inline constexpr const char* MtcDoodleContentKey = "MtcDoodleContentKey";

DoodleSession DoodleCreateSession();
void DoodleDeleteSession(DoodleSession& session);
// 0 on success; refuses a count of 256 or more (or below 0).
int DoodleSessionSetPageCount(const DoodleSession& session, int count);
int DoodleSessionGetPageCount(const DoodleSession& session);

DoodleImage DoodleCreateImage();
// 0 on success; 1 when the text is not a JSON object.
int DoodleSetImageAttr(const DoodleImage& image, const std::string& json);
std::string DoodleGetImageAttr(const DoodleImage& image);
// Keeps one picture per page: a picture of a page already listed replaces it, at the end.
int DoodleSessionAddImage(const DoodleSession& session, const DoodleImage& image);
int DoodleSessionGetImageCount(const DoodleSession& session);
DoodleImage DoodleSessionGetImage(const DoodleSession& session, int index);

DoodleAction DoodleCreateAction();
int DoodleSetActionAttr(const DoodleAction& action, const std::string& json);
std::string DoodleGetActionAttr(const DoodleAction& action);
// Appends a point (coordinates -1..1, clamped) stamped with the clock's time.
int DoodleAddActionPosition(const DoodleAction& action, double x, double y);
int DoodleGetActionPositionCount(const DoodleAction& action);
double DoodleGetActionPositionX(const DoodleAction& action, int index);
double DoodleGetActionPositionY(const DoodleAction& action, int index);
// Adds a copy of the action to the history, flagged local (1) or received (0).
int DoodleSessionAddAction(const DoodleSession& session, bool local, const DoodleAction& action);
int DoodleSessionGetActionCount(const DoodleSession& session);
DoodleAction DoodleSessionGetAction(const DoodleSession& session, int index, bool* local = nullptr);

// The action text, and back; nothing for an empty text, bad Base64 or a record that is not of
// version 0 or 1 (or whose brush or path version is not 0, or that is cut short).
std::string DoodlePrintAction(const DoodleAction& action);
DoodleAction DoodleParseAction(const std::string& text);
