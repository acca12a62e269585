#include "platform/device/ABAddressBook.h"

#include "platform/core/RunLoop.h"

#include <algorithm>
#include <mutex>

struct AddressBookAccess {
    static void changed(ABAddressBook& book) {
        if (book.onChange_) book.onChange_(book);
    }
};

namespace {

struct State {
    std::mutex mutex;
    ABAuthorizationStatus status = kABAuthorizationStatusNotDetermined;
    bool answer = true;
    std::vector<ABPerson> people;
    int nextId = 1;
    std::vector<std::weak_ptr<ABAddressBook>> books;
};

State& state() {
    static State s;
    return s;
}

bool isCJK(const std::string& s) {
    return !s.empty() && static_cast<unsigned char>(s[0]) >= 0xE0;
}

void notifyChange() {
    std::vector<std::weak_ptr<ABAddressBook>> books;
    {
        std::lock_guard lock(state().mutex);
        books = state().books;
    }
    RunLoop::main().post([books] {
        for (auto& weak : books)
            if (auto b = weak.lock()) AddressBookAccess::changed(*b);
    });
}

}  // namespace

std::string ABPerson::compositeName() const {
    if (lastName.empty()) return firstName;
    if (firstName.empty()) return lastName;
    return isCJK(lastName) || isCJK(firstName) ? lastName + firstName : firstName + " " + lastName;
}

ABAuthorizationStatus ABAddressBook::getAuthorizationStatus() {
    std::lock_guard lock(state().mutex);
    return state().status;
}

std::shared_ptr<ABAddressBook> ABAddressBook::create(std::optional<NSError>* error) {
    auto status = getAuthorizationStatus();
    if (status == kABAuthorizationStatusDenied || status == kABAuthorizationStatusRestricted) {
        if (error) *error = NSError("ABAddressBookErrorDomain", 1, "access denied");
        return nullptr;
    }
    auto book = std::make_shared<ABAddressBook>();
    std::lock_guard lock(state().mutex);
    state().books.push_back(book);
    return book;
}

void ABAddressBook::requestAccess(AccessCompletion completion) {
    bool granted;
    {
        std::lock_guard lock(state().mutex);
        if (state().status == kABAuthorizationStatusNotDetermined)
            state().status = state().answer ? kABAuthorizationStatusAuthorized : kABAuthorizationStatusDenied;
        granted = state().status == kABAuthorizationStatusAuthorized;
    }
    if (!completion) return;
    RunLoop::main().post([completion, granted] {
        completion(granted, granted ? std::nullopt : std::optional<NSError>(NSError("ABAddressBookErrorDomain", 1, "access denied")));
    });
}

std::vector<ABPerson> ABAddressBook::copyArrayOfAllPeople() const {
    std::lock_guard lock(state().mutex);
    if (state().status != kABAuthorizationStatusAuthorized) return {};
    return state().people;
}

long ABAddressBook::getPersonCount() const { return static_cast<long>(copyArrayOfAllPeople().size()); }

void ABAddressBook::registerExternalChangeCallback(ChangeCallback callback) { onChange_ = std::move(callback); }
void ABAddressBook::unregisterExternalChangeCallback() { onChange_ = nullptr; }

namespace AddressBookTestHandle {

void reset() {
    std::lock_guard lock(state().mutex);
    state().status = kABAuthorizationStatusNotDetermined;
    state().answer = true;
    state().people.clear();
    state().nextId = 1;
    state().books.clear();
}

void setAuthorizationStatus(ABAuthorizationStatus status) {
    std::lock_guard lock(state().mutex);
    state().status = status;
}

void setAccessAnswer(bool granted) {
    std::lock_guard lock(state().mutex);
    state().answer = granted;
}

int addPerson(ABPerson person) {
    int id;
    {
        std::lock_guard lock(state().mutex);
        id = person.recordID = state().nextId++;
        state().people.push_back(std::move(person));
    }
    notifyChange();
    return id;
}

void removePerson(int recordID) {
    {
        std::lock_guard lock(state().mutex);
        auto& p = state().people;
        p.erase(std::remove_if(p.begin(), p.end(), [&](const ABPerson& x) { return x.recordID == recordID; }), p.end());
    }
    notifyChange();
}

void updatePerson(const ABPerson& person) {
    {
        std::lock_guard lock(state().mutex);
        for (auto& p : state().people)
            if (p.recordID == person.recordID) p = person;
    }
    notifyChange();
}

}  // namespace AddressBookTestHandle
