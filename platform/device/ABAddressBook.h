#pragma once
// The address book: permission, the people with their names and phone numbers, and a callback
// when the book changes outside the application. Access answers arrive on the main queue.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum ABAuthorizationStatus {
    kABAuthorizationStatusNotDetermined = 0,
    kABAuthorizationStatusRestricted = 1,
    kABAuthorizationStatusDenied = 2,
    kABAuthorizationStatusAuthorized = 3,
};

struct ABPhoneNumber {
    std::string label;   // "_$!<Mobile>!$_", "_$!<Home>!$_", "iPhone", ...
    std::string value;   // as the user typed it: "+86 138-0013-8000"
};

struct ABPerson {
    int recordID = 0;
    std::string firstName;
    std::string lastName;
    std::string middleName;
    std::string nickname;
    std::string organization;
    std::vector<ABPhoneNumber> phones;
    // "lastName firstName" as the Chinese locale composes it (no space between CJK parts).
    std::string compositeName() const;
};

class ABAddressBook : public Object {
public:
    using AccessCompletion = std::function<void(bool granted, const std::optional<NSError>& error)>;
    using ChangeCallback = std::function<void(ABAddressBook& book)>;

    static ABAuthorizationStatus getAuthorizationStatus();
    // Nothing (and an error) when access is denied or restricted.
    static std::shared_ptr<ABAddressBook> create(std::optional<NSError>* error = nullptr);

    void requestAccess(AccessCompletion completion);
    // Empty without access.
    std::vector<ABPerson> copyArrayOfAllPeople() const;
    long getPersonCount() const;
    void registerExternalChangeCallback(ChangeCallback callback);
    void unregisterExternalChangeCallback();
    // Re-reads the book (the platform's ABAddressBookRevert).
    void revert() {}

private:
    ChangeCallback onChange_;
    friend struct AddressBookAccess;
};

// The book starts as a phone's: a few people whose mobile numbers are the demo server's sample
// users' (13800000002 to ...06), some who use no app, a landline and a company.
namespace AddressBookTestHandle {
// Permission undecided and an empty book (tests add the people they need).
void reset();
// The book as it starts, in place of its people.
void restoreSampleContacts();
void setAuthorizationStatus(ABAuthorizationStatus status);
// The user's answer to the access question (default: granted).
void setAccessAnswer(bool granted);
// Adds a person; changes reach every registered callback on the main queue.
int addPerson(ABPerson person);
void removePerson(int recordID);
void updatePerson(const ABPerson& person);
}  // namespace AddressBookTestHandle

// The platform's address-book functions, as the application calls them.
using ABAddressBookRef = std::shared_ptr<ABAddressBook>;
using ABRecordRef = std::shared_ptr<const ABPerson>;
enum ABPropertyID {
    kABPersonFirstNameProperty = 0,
    kABPersonLastNameProperty = 1,
    kABPersonMiddleNameProperty = 6,
    kABPersonNicknameProperty = 19,
    kABPersonOrganizationProperty = 10,
    kABPersonPhoneProperty = 3,
};
struct ABMultiValue {
    std::vector<ABPhoneNumber> entries;
};
using ABMultiValueRef = std::shared_ptr<const ABMultiValue>;

ABAuthorizationStatus ABAddressBookGetAuthorizationStatus();
ABAddressBookRef ABAddressBookCreateWithOptions(std::optional<NSError>* error);
void ABAddressBookRequestAccessWithCompletion(const ABAddressBookRef& book, ABAddressBook::AccessCompletion completion);
void ABAddressBookRegisterExternalChangeCallback(const ABAddressBookRef& book, ABAddressBook::ChangeCallback callback);
long ABAddressBookGetPersonCount(const ABAddressBookRef& book);
std::vector<ABRecordRef> ABAddressBookCopyArrayOfAllPeople(const ABAddressBookRef& book);
// A text property; nothing when the person has none (or for the phone property).
std::optional<std::string> ABRecordCopyValue(const ABRecordRef& person, ABPropertyID property);
// The phone numbers; nothing when the person has none.
ABMultiValueRef ABRecordCopyMultiValue(const ABRecordRef& person, ABPropertyID property);
long ABMultiValueGetCount(const ABMultiValueRef& value);
std::optional<std::string> ABMultiValueCopyValueAtIndex(const ABMultiValueRef& value, long index);
std::optional<std::string> ABMultiValueCopyLabelAtIndex(const ABMultiValueRef& value, long index);
