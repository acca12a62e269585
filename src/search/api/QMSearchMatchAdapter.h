#pragma once
// The search-match index: a small SQLite database of every course and album title the
// server offers, queried on the main thread at each keystroke of the search screens, and
// brought up to date once per launch.
//
// Database: Documents/QMCourseInfoDatabase/QMCourseInfoDatabase.db with the tables
// "QMCourseInfo" and "QMAlbumInfo" (id INTEGER PRIMARY KEY, title TEXT, update_time REAL),
// reached through one database queue per process. The time mark of the last refresh is kept
// under "KCourseAndAlbumLastTime".
//
// A refresh asks "search_search_course_optimize" for the rows changed since the time mark.
// The reply carries them, or the address of a full data file ("searchMatch.json" under
// Documents/SearchMatchAdapter). Rows of a reply replace stored rows of the same id. A full
// data file replaces both tables' rows when the file of an earlier rebuild is on disk, and
// joins the stored rows when there is none; either way only once it has downloaded and
// parsed, so a failed download or a broken file leaves the tables as they were. Rows are written on a
// background queue in small transactions, so a query waits for one batch at most, and the
// time mark is stored only once the reply's rows are in the tables: a refresh cut short, or
// one whose rows could not be written (a read-only file, a full disk), reports failure, keeps
// the old mark and asks again for the same rows at the next launch.
#include "platform/core/Object.h"

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

class FMDatabaseQueue;
class QMCourseBaseModel;
class QMCourseDataModel;
class QMDiskDocumentsManager;
class QMSearchMatchModel;
class QMSearchMatchService;

inline constexpr const char* kCourseAndAlbumLastTimeKey = "KCourseAndAlbumLastTime";
inline constexpr const char* kQMCourseInfoTable = "QMCourseInfo";
inline constexpr const char* kQMAlbumInfoTable = "QMAlbumInfo";

class QMSearchMatchAdapter : public Object {
public:
    // Rows written per transaction while importing.
    static constexpr std::size_t kInsertBatchSize = 200;

    // The database queue, opened on first use. Nothing while the file cannot be used: a file
    // that is not a database (or holds a table of another form) is built again empty and the
    // time mark forgotten; a locked or full one is kept and opened again at a later call.
    static std::shared_ptr<FMDatabaseQueue> database();
    static void resetForTests();

    QMSearchMatchAdapter();
    ~QMSearchMatchAdapter() override;

    // Runs one refresh. `completedBlock` (may be empty) gets true when the reply carried data
    // and runs as soon as the reply is handled; the rows arrive later (see importFinishedBlock).
    void fetchLastTime(const std::string& lastTime, std::function<void(bool hasData)> completedBlock);
    // Writes the rows of a reply (a delta) and then its time mark. Nothing for an empty model.
    void updateInfoToDatabaseForModel(const std::shared_ptr<QMSearchMatchModel>& model);
    // The rows of "QMCourseInfo" or "QMAlbumInfo" whose title matches `title` as SQLite's
    // LIKE does inside "%...%" (letters A to Z in any case; "%" and "_" keep their pattern
    // meaning), in id order, each with the position of the literal word (kNotFound when the
    // title holds it only as a pattern). Synchronous.
    std::vector<std::shared_ptr<QMCourseBaseModel>> fetchDataFromDatabaseForTitle(const std::string& title,
                                                                                  const std::string& table);
    void createSaveInfoTable(const std::string& table);
    void deleteTable(const std::string& table);

    // The downloaded data file's path.
    std::string dataFilePath() const;

    // Runs on the main queue when a refresh has finished with its rows: true when they (and
    // the time mark) are stored, false when the reply's data file could not be downloaded or
    // read (nothing changed).
    std::function<void(bool stored)> importFinishedBlock;

private:
    void downloadDataFile(const std::string& url, std::shared_ptr<QMCourseDataModel> reply, bool replaceAll);
    void importRows(std::shared_ptr<QMCourseDataModel> rows, bool replaceAll, std::optional<std::string> lastTime);
    void finishImport(bool stored);

    std::shared_ptr<QMSearchMatchService> service_;
    std::shared_ptr<QMDiskDocumentsManager> documents_;
    unsigned rebuildsAtStart_ = 0;   // the index's rebuild count when the refresh began
};
