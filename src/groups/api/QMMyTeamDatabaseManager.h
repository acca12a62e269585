#pragma once
// A local list of the user's teams: table "QMMyTeam" in Documents/QMMyTeamDataBase/
// QMMyTeamDataBase.db, rows of QMGroupDatabaseModel. No key: the same team may be stored
// twice. Every statement runs in the one database queue, with bound values only.
#include <memory>
#include <string>
#include <vector>

class FMDatabaseQueue;
class QMGroupDatabaseModel;

class QMMyTeamDatabaseManager {
public:
    // Opened once; nothing when the folder, the file or the table cannot be made.
    static std::shared_ptr<FMDatabaseQueue> database();
    // Closes the shared queue; the next use opens the file of the sandbox of that moment
    // (between tests).
    static void resetForTests();
    static bool saveTeamToDB(const QMGroupDatabaseModel& team);
    // One statement per team, in order; stops at the first failure.
    static bool saveTeamsToDB(const std::vector<std::shared_ptr<QMGroupDatabaseModel>>& teams);
    static bool deleteTeamFromDB(const QMGroupDatabaseModel& team);
    // The last row read with that identifier, or an empty model (never nothing).
    static std::shared_ptr<QMGroupDatabaseModel> getTeamModelFromDB(const std::string& identifier);
    static std::vector<std::shared_ptr<QMGroupDatabaseModel>> getAllTeamsFromDB();
};
