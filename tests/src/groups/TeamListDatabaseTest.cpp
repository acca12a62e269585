#include "src/groups/api/QMMyTeamDatabaseManager.h"

#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/Sandbox.h"
#include "src/model/QMGroupDatabaseModel.h"
#include "tests/support/AppTest.h"

#include <filesystem>
#include <fstream>

namespace {
class TeamListDatabaseTest : public AppTest {};

std::shared_ptr<QMGroupDatabaseModel> team(const std::string& id, const std::string& name) {
    auto model = std::make_shared<QMGroupDatabaseModel>();
    model->identifier = id;
    model->adminId = "a" + id;
    model->gotyeId = "g" + id;
    model->groupName = name;
    model->imageUrlString = "http://img/" + id + ".png";
    return model;
}
}  // namespace

TEST_F(TeamListDatabaseTest, SavesReadsAndDeletesTeamsInTheDocumentsFile) {
    ASSERT_TRUE(QMMyTeamDatabaseManager::saveTeamsToDB({team("1", "晨读"), team("2", "It's \"quoted\"'); DROP TABLE QMMyTeam;--")}));
    EXPECT_TRUE(std::filesystem::exists(Sandbox::documentsPath() + "/QMMyTeamDataBase/QMMyTeamDataBase.db"));
    auto all = QMMyTeamDatabaseManager::getAllTeamsFromDB();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->groupName, "晨读");
    EXPECT_EQ(all[0]->adminId, "a1");
    EXPECT_EQ(all[0]->gotyeId, "g1");
    EXPECT_EQ(all[0]->imageUrlString, "http://img/1.png");
    EXPECT_EQ(all[1]->groupName, "It's \"quoted\"'); DROP TABLE QMMyTeam;--");   // stored as a value, nothing run
    EXPECT_TRUE(QMMyTeamDatabaseManager::deleteTeamFromDB(*team("1", "")));
    EXPECT_EQ(QMMyTeamDatabaseManager::getAllTeamsFromDB().size(), 1u);
}

TEST_F(TeamListDatabaseTest, TheSameTeamTwiceGivesTwoRowsTheLastReadWinsAndDeleteTakesBoth) {
    ASSERT_TRUE(QMMyTeamDatabaseManager::saveTeamToDB(*team("7", "first")));
    ASSERT_TRUE(QMMyTeamDatabaseManager::saveTeamToDB(*team("7", "second")));
    EXPECT_EQ(QMMyTeamDatabaseManager::getAllTeamsFromDB().size(), 2u);
    EXPECT_EQ(QMMyTeamDatabaseManager::getTeamModelFromDB("7")->groupName, "second");
    EXPECT_TRUE(QMMyTeamDatabaseManager::deleteTeamFromDB(*team("7", "")));
    EXPECT_TRUE(QMMyTeamDatabaseManager::getAllTeamsFromDB().empty());
}

TEST_F(TeamListDatabaseTest, UnknownTeamIsAnEmptyModelAndAnEmptyListSavesNothing) {
    auto unknown = QMMyTeamDatabaseManager::getTeamModelFromDB("nope");
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->identifier);
    EXPECT_FALSE(unknown->adminId);
    EXPECT_FALSE(unknown->gotyeId);
    EXPECT_FALSE(unknown->groupName);
    EXPECT_FALSE(unknown->imageUrlString);
    EXPECT_TRUE(QMMyTeamDatabaseManager::saveTeamsToDB({}));
    EXPECT_TRUE(QMMyTeamDatabaseManager::getAllTeamsFromDB().empty());
    // A team without values stores nulls and reads back empty.
    EXPECT_TRUE(QMMyTeamDatabaseManager::saveTeamToDB(QMGroupDatabaseModel()));
    auto all = QMMyTeamDatabaseManager::getAllTeamsFromDB();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_FALSE(all[0]->identifier);
}

TEST_F(TeamListDatabaseTest, AFileThatIsNotADatabaseGivesNoQueueAndLosesNothing) {
    const std::string folder = Sandbox::documentsPath() + "/QMMyTeamDataBase";
    std::filesystem::create_directories(folder);
    const std::string junk(4096, 'j');
    { std::ofstream(folder + "/QMMyTeamDataBase.db") << junk; }
    EXPECT_FALSE(QMMyTeamDatabaseManager::database());
    EXPECT_FALSE(QMMyTeamDatabaseManager::saveTeamToDB(*team("1", "x")));
    EXPECT_FALSE(QMMyTeamDatabaseManager::deleteTeamFromDB(*team("1", "x")));
    EXPECT_TRUE(QMMyTeamDatabaseManager::getAllTeamsFromDB().empty());
    EXPECT_TRUE(QMMyTeamDatabaseManager::getTeamModelFromDB("1"));
    std::ifstream in(folder + "/QMMyTeamDataBase.db");
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, junk);   // the user's file is left as it was
}
