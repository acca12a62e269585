#pragma once
// The picker's texts, read by key from the bundle's string table "QMImagePicker"; a key the
// table lacks shows the key itself.
#include <string>

std::string QMImagePickerLocalizedString(const std::string& key);

// A text of the video-call library's table, which the picker shares (registered at launch as
// a route); empty when nothing is registered.
std::string QMImagePickerVideoTalkText(const std::string& key);
