#pragma once
// User defaults: a dictionary of settings saved in Library/Preferences/<bundle id>.json.
//
// Values keep their kind: integers, doubles, booleans, texts, data (Json binary), arrays and
// dictionaries are stored and read back as what they were. Registered defaults answer reads
// for absent keys and are never saved.
//
// Saving: every change is written to the file at once, atomically (temporary file, rename),
// so the process dying never loses an acknowledged change nor leaves a half-written file, and
// another process that opens the same sandbox later reads the values. synchronize() also
// flushes the file to disk (a power cut then loses nothing either), retries a save that
// failed (a full disk, say) and reports whether the disk now matches memory. Flushing only on
// synchronize keeps a burst of changes cheap.
// A file that cannot be read as a JSON object is set aside as "<file>.corrupt" with a logged
// error, and the defaults start empty.
//
// Safe from any thread.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class NSUserDefaults : public Object {
public:
    // The defaults of the current sandbox and bundle. When a test moves the sandbox, the next
    // call opens the file there.
    static std::shared_ptr<NSUserDefaults> standardUserDefaults();
    // Drops the shared instance; the next standardUserDefaults() reads the file again.
    static void resetStandardUserDefaults();

    // Defaults kept in a file of their own.
    explicit NSUserDefaults(std::string filePath);
    ~NSUserDefaults() override;
    const std::string& filePath() const { return path_; }

    // The value stored (or registered) for the key; null when there is none.
    Json objectForKey(const std::string& key) const;
    // Texts, and numbers as their text ("3", "2.5"); nothing for other kinds or absent keys.
    std::optional<std::string> stringForKey(const std::string& key) const;
    // Numbers (truncated toward zero), booleans (1/0) and texts read by their leading number
    // ("12abc" gives 12); 0 otherwise.
    long integerForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    float floatForKey(const std::string& key) const;
    // Booleans, numbers (not zero) and texts starting with Y, y, T, t or 1-9 after zeros.
    bool boolForKey(const std::string& key) const;
    std::optional<Bytes> dataForKey(const std::string& key) const;
    // The array or dictionary stored under the key; null when the value is of another kind.
    Json arrayForKey(const std::string& key) const;
    Json dictionaryForKey(const std::string& key) const;

    // Storing null removes the key.
    void setObject(const Json& value, const std::string& key);
    void setInteger(long value, const std::string& key);
    void setDouble(double value, const std::string& key);
    void setFloat(float value, const std::string& key);
    void setBool(bool value, const std::string& key);
    void setString(const std::string& value, const std::string& key);
    void setData(const Bytes& value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // Values answered for keys that hold nothing; kept in memory only.
    void registerDefaults(const Json& dictionary);
    // Stored values merged over the registered ones.
    Json dictionaryRepresentation() const;

    bool synchronize();

    // Grows with every change of a value, stored or registered: a reader that keeps something
    // made from a value (an index of it, say) makes it again when the count moved.
    std::uint64_t changeCount() const;

private:
    Json lookup(const std::string& key) const;
    void store(const std::string& key, Json value);
    bool saveLocked(bool toDisk);

    mutable std::mutex mutex_;
    std::string path_;
    std::unique_ptr<Json> values_;
    std::unique_ptr<Json> registered_;
    bool dirty_ = false;      // memory holds changes the file lacks
    bool unflushed_ = false;  // the file holds changes the disk may lack
    std::atomic<std::uint64_t> changes_{0};
    bool makesFolder_ = false;   // the standard defaults make the sandbox's folder when saving
};
