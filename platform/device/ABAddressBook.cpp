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

// A phone's address book as the device has it: friends who use the app (the numbers of the
// demo server's sample users) and people who do not, typed as people type numbers, with a
// landline and a company that have no mobile number.
std::vector<ABPerson> sampleAddressBook() {
    auto person = [](std::string last, std::string first, std::vector<std::string> numbers, std::string organization = {}) {
        ABPerson p;
        p.lastName = std::move(last);
        p.firstName = std::move(first);
        p.organization = std::move(organization);
        for (auto& number : numbers) p.phones.push_back({"_$!<Mobile>!$_", std::move(number)});
        return p;
    };
    std::vector<ABPerson> people = {
        person("王", "丽", {"138 0000 0002"}),
        person("张", "伟", {"+86138-0000-0003", "010-62345678"}),
        person("", "Tom", {"13800000004"}),
        person("李", "老师", {"139-1234-5678"}),
        person("", "Amy", {"+8613800000006"}),
        person("", "妈妈", {"13698765432"}),
        person("陈", "晨", {"186 1234 5678"}),
        person("", "", {"400-800-8888"}, "快递服务"),
    };
    for (std::size_t i = 0; i < people.size(); ++i) people[i].recordID = static_cast<int>(i) + 1;
    return people;
}

struct AddressBookState {
    std::mutex mutex;
    ABAuthorizationStatus status = kABAuthorizationStatusNotDetermined;
    bool answer = true;
    std::vector<ABPerson> people = sampleAddressBook();
    int nextId = static_cast<int>(people.size()) + 1;
    std::vector<std::weak_ptr<ABAddressBook>> books;
};

AddressBookState& addressBookState() {
    static AddressBookState s;
    return s;
}

bool isCJK(const std::string& s) {
    return !s.empty() && static_cast<unsigned char>(s[0]) >= 0xE0;
}

void notifyChange() {
    std::vector<std::weak_ptr<ABAddressBook>> books;
    {
        std::lock_guard lock(addressBookState().mutex);
        books = addressBookState().books;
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
    std::lock_guard lock(addressBookState().mutex);
    return addressBookState().status;
}

std::shared_ptr<ABAddressBook> ABAddressBook::create(std::optional<NSError>* error) {
    auto status = getAuthorizationStatus();
    if (status == kABAuthorizationStatusDenied || status == kABAuthorizationStatusRestricted) {
        if (error) *error = NSError("ABAddressBookErrorDomain", 1, "access denied");
        return nullptr;
    }
    auto book = std::make_shared<ABAddressBook>();
    std::lock_guard lock(addressBookState().mutex);
    addressBookState().books.push_back(book);
    return book;
}

void ABAddressBook::requestAccess(AccessCompletion completion) {
    bool granted;
    {
        std::lock_guard lock(addressBookState().mutex);
        if (addressBookState().status == kABAuthorizationStatusNotDetermined)
            addressBookState().status = addressBookState().answer ? kABAuthorizationStatusAuthorized : kABAuthorizationStatusDenied;
        granted = addressBookState().status == kABAuthorizationStatusAuthorized;
    }
    if (!completion) return;
    RunLoop::main().post([completion, granted] {
        completion(granted, granted ? std::nullopt : std::optional<NSError>(NSError("ABAddressBookErrorDomain", 1, "access denied")));
    });
}

std::vector<ABPerson> ABAddressBook::copyArrayOfAllPeople() const {
    std::lock_guard lock(addressBookState().mutex);
    if (addressBookState().status != kABAuthorizationStatusAuthorized) return {};
    return addressBookState().people;
}

long ABAddressBook::getPersonCount() const { return static_cast<long>(copyArrayOfAllPeople().size()); }

void ABAddressBook::registerExternalChangeCallback(ChangeCallback callback) { onChange_ = std::move(callback); }
void ABAddressBook::unregisterExternalChangeCallback() { onChange_ = nullptr; }

namespace AddressBookTestHandle {

void reset() {
    std::lock_guard lock(addressBookState().mutex);
    addressBookState().status = kABAuthorizationStatusNotDetermined;
    addressBookState().answer = true;
    addressBookState().people.clear();
    addressBookState().nextId = 1;
    addressBookState().books.clear();
}

void setAuthorizationStatus(ABAuthorizationStatus status) {
    std::lock_guard lock(addressBookState().mutex);
    addressBookState().status = status;
}

void setAccessAnswer(bool granted) {
    std::lock_guard lock(addressBookState().mutex);
    addressBookState().answer = granted;
}

void restoreSampleContacts() {
    {
        std::lock_guard lock(addressBookState().mutex);
        addressBookState().people = sampleAddressBook();
        addressBookState().nextId = static_cast<int>(addressBookState().people.size()) + 1;
    }
    notifyChange();
}

int addPerson(ABPerson person) {
    int id;
    {
        std::lock_guard lock(addressBookState().mutex);
        id = person.recordID = addressBookState().nextId++;
        addressBookState().people.push_back(std::move(person));
    }
    notifyChange();
    return id;
}

void removePerson(int recordID) {
    {
        std::lock_guard lock(addressBookState().mutex);
        auto& p = addressBookState().people;
        p.erase(std::remove_if(p.begin(), p.end(), [&](const ABPerson& x) { return x.recordID == recordID; }), p.end());
    }
    notifyChange();
}

void updatePerson(const ABPerson& person) {
    {
        std::lock_guard lock(addressBookState().mutex);
        for (auto& p : addressBookState().people)
            if (p.recordID == person.recordID) p = person;
    }
    notifyChange();
}

}  // namespace AddressBookTestHandle

ABAuthorizationStatus ABAddressBookGetAuthorizationStatus() { return ABAddressBook::getAuthorizationStatus(); }

ABAddressBookRef ABAddressBookCreateWithOptions(std::optional<NSError>* error) { return ABAddressBook::create(error); }

void ABAddressBookRequestAccessWithCompletion(const ABAddressBookRef& book, ABAddressBook::AccessCompletion completion) {
    if (book) book->requestAccess(std::move(completion));
}

void ABAddressBookRegisterExternalChangeCallback(const ABAddressBookRef& book, ABAddressBook::ChangeCallback callback) {
    if (book) book->registerExternalChangeCallback(std::move(callback));
}

long ABAddressBookGetPersonCount(const ABAddressBookRef& book) { return book ? book->getPersonCount() : 0; }

std::vector<ABRecordRef> ABAddressBookCopyArrayOfAllPeople(const ABAddressBookRef& book) {
    std::vector<ABRecordRef> out;
    if (!book) return out;
    for (auto& p : book->copyArrayOfAllPeople()) out.push_back(std::make_shared<const ABPerson>(std::move(p)));
    return out;
}

std::optional<std::string> ABRecordCopyValue(const ABRecordRef& person, ABPropertyID property) {
    if (!person) return std::nullopt;
    const std::string* v = nullptr;
    switch (property) {
    case kABPersonFirstNameProperty: v = &person->firstName; break;
    case kABPersonLastNameProperty: v = &person->lastName; break;
    case kABPersonMiddleNameProperty: v = &person->middleName; break;
    case kABPersonNicknameProperty: v = &person->nickname; break;
    case kABPersonOrganizationProperty: v = &person->organization; break;
    default: return std::nullopt;
    }
    if (v->empty()) return std::nullopt;
    return *v;
}

ABMultiValueRef ABRecordCopyMultiValue(const ABRecordRef& person, ABPropertyID property) {
    if (!person || property != kABPersonPhoneProperty || person->phones.empty()) return nullptr;
    auto v = std::make_shared<ABMultiValue>();
    v->entries = person->phones;
    return v;
}

long ABMultiValueGetCount(const ABMultiValueRef& value) { return value ? static_cast<long>(value->entries.size()) : 0; }

std::optional<std::string> ABMultiValueCopyValueAtIndex(const ABMultiValueRef& value, long index) {
    if (!value || index < 0 || index >= static_cast<long>(value->entries.size())) return std::nullopt;
    return value->entries[static_cast<std::size_t>(index)].value;
}

std::optional<std::string> ABMultiValueCopyLabelAtIndex(const ABMultiValueRef& value, long index) {
    if (!value || index < 0 || index >= static_cast<long>(value->entries.size())) return std::nullopt;
    return value->entries[static_cast<std::size_t>(index)].label;
}
