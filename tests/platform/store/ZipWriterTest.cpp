// Archives written by ZipWriter read back through ZipReader entry by entry; a write that
// fails or is never finished leaves no file.
#include "StoreTestSupport.h"

#include "platform/store/ZipReader.h"
#include "platform/store/ZipWriter.h"

namespace {

using namespace storetest;

TEST(ZipWriterTest, EntriesReadBackInOrderWithTheirKindModeAndContent) {
    TempDir dir("larkwell-zip");
    const std::string path = dir.str() + "/cards.zip";
    std::string big(300 * 1024, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
    auto writer = ZipWriter::create(path);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->addFolder("cards"));
    ASSERT_TRUE(writer->addFile("cards/1.png", big));
    ASSERT_TRUE(writer->addFile("cards/2.txt", std::string("stored as it is"), false));
    ASSERT_TRUE(writer->addFile("run.sh", std::string("#!/bin/sh\n"), true, 0100755u));
    ASSERT_TRUE(writer->addFile("empty", std::string()));
    EXPECT_FALSE(fs::exists(path)) << "in place only once finished";
    ASSERT_TRUE(writer->close());
    writer.reset();

    auto reader = ZipReader::open(path);
    ASSERT_TRUE(reader);
    struct Expect {
        std::string name;
        bool folder;
        unsigned mode;
        std::string data;
    };
    const std::vector<Expect> expected = {{"cards/", true, 040755u, ""},
                                          {"cards/1.png", false, 0100644u, big},
                                          {"cards/2.txt", false, 0100644u, "stored as it is"},
                                          {"run.sh", false, 0100755u, "#!/bin/sh\n"},
                                          {"empty", false, 0100644u, ""}};
    ASSERT_EQ(reader->entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const auto& entry = reader->entries()[i];
        EXPECT_EQ(entry.name, expected[i].name);
        EXPECT_EQ(entry.isFolder, expected[i].folder);
        EXPECT_EQ(entry.unixMode, expected[i].mode);
        auto data = reader->read(i);
        ASSERT_TRUE(data);
        EXPECT_EQ(std::string(data->begin(), data->end()), expected[i].data);
    }
    EXPECT_LT(reader->entries()[1].compressedSize, big.size());
    EXPECT_EQ(reader->entries()[2].compressedSize, reader->entries()[2].uncompressedSize);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.str()), {}), 1);
}

TEST(ZipWriterTest, AnUnfinishedOrImpossibleArchiveLeavesNothing) {
    TempDir dir("larkwell-zip");
    {
        auto writer = ZipWriter::create(dir.str() + "/left.zip");
        ASSERT_TRUE(writer);
        ASSERT_TRUE(writer->addFile("a.txt", std::string("a")));
    }
    EXPECT_TRUE(fs::is_empty(dir.str()));
    EXPECT_FALSE(ZipWriter::create(dir.str() + "/no/such/folder/x.zip"));
    EXPECT_TRUE(fs::is_empty(dir.str()));
}

}  // namespace
