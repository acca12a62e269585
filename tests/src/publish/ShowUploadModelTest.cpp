// The reply of posting a work keeps ids and counts whole, beyond 32 bits.
#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/works/api/QMShowUploadModel.h"

#include <gtest/gtest.h>

TEST(ShowUploadModel, ReadsTheNewWorkAndTheUsersCount) {
    auto model = QMModelAdapter::modelOfClass<QMShowUploadModel>(Json::parse(
        R"({"show_id": 8589934599, "video_url": "https://cdn.example.com/v.mp4", "share_url": "https://m.example.com/show/8589934599", "shows": 12})"));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->showId, 8589934599LL);
    EXPECT_EQ(model->videoUrl, "https://cdn.example.com/v.mp4");
    EXPECT_EQ(model->showShareUrl, "https://m.example.com/show/8589934599");
    EXPECT_EQ(model->shows, 12);
    auto texts = QMModelAdapter::modelOfClass<QMShowUploadModel>(Json::parse(R"({"show_id": "42", "shows": "3"})"));
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->showId, 42);
    EXPECT_EQ(texts->shows, 3);
}
