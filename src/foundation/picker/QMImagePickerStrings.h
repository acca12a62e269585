#pragma once
// The picker's texts, read by key from the bundle's string table "QMImagePicker"; a key the
// table lacks shows the key itself.
#include <string>

std::string QMImagePickerLocalizedString(const std::string& key);
