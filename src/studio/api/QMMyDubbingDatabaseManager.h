#pragma once
// The drafts table "QMMyUnpublishedDubbing" in Documents/QMDubbingDataBase/QMDubbingDataBase.db:
// drafts and composed dubbings that are not published yet. Every value travels as a bound
// parameter. All operations run synchronously through one serialised database queue.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FMDatabaseQueue;
class QMMyUnpublishedDubbingModel;

class QMMyDubbingDatabaseManager {
public:
    using Row = std::shared_ptr<QMMyUnpublishedDubbingModel>;

    // Opens the database on first use (creating the table and adding the columns of later
    // versions). Nothing while it cannot be used: a file that is not a database is moved aside
    // ("QMDubbingDataBase.db.unreadable-N") and a fresh one started, a locked or full one is
    // kept and opened again at a later call, a read-only one is read and not written.
    static std::shared_ptr<FMDatabaseQueue> database();
    // Closes the shared queue; the next use opens the file of the sandbox of that moment.
    static void resetForTests();

    // Inserts one row with all 23 columns; never replaces an existing row.
    static bool saveMyUnpublishedDubbingModel(const QMMyUnpublishedDubbingModel& model);
    // Deletes the logged-in user's drafts (finished 0) of a material.
    static bool removeMyDraftDubbingModelWithCourseId(const std::string& courseId);
    static bool removeMyUnpublishedDubbingModel(const QMMyUnpublishedDubbingModel& model);
    static bool removeMyUnpublishedDubbingModelWithId(const std::string& identifier);
    // One statement for all identifiers; an empty list deletes nothing.
    static bool removeMyUnpublishedDubbingModels(const std::vector<Row>& models);
    // The same, only for the rows of one user (rows of the same identifier under another user
    // stay).
    static bool removeMyUnpublishedDubbingModels(const std::vector<Row>& models, const std::string& userId);
    // The user's rows with that finished value, newest first; empty for an empty user id.
    static std::vector<Row> searchMyUnpublishedDubbingModel(const std::string& userId, bool finished);
    // Whether a row with this identifier is stored (any user).
    static bool hasMyUnpublishedDubbingModelWithId(const std::string& identifier);
    // The logged-in user's drafts of a material; nothing for an empty id.
    static std::optional<std::vector<Row>> searchMyDraftModelWithCourseId(const std::string& courseId);
    // Every user's composed, not yet published works (finished 1) of a material; empty for an
    // empty id. Their files must outlive the material's draft.
    static std::vector<Row> searchUnpublishedDubbingModelsOfCourse(const std::string& courseId);
};
