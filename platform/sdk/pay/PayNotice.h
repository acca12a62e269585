#pragma once
// The notice a pay service's server sends the merchant's server when a payment is complete:
// form fields signed with the key the merchant shares with the pay service, the way WeChat Pay
// signs its notices (the fields with a value, "sign" left out, sorted by name, written
// "name=value&", then "key=" and the key; the MD5 of that text in upper-case hexadecimal).
// The pay stand-ins send it; the merchant's server checks it before it counts the payment.
#include <map>
#include <string>

namespace PayNotice {

std::string sign(const std::map<std::string, std::string>& fields, const std::string& key);
// Whether `fields` carry the signature of `key` under "sign" (a notice without one, or
// signed with another key, is not).
bool verify(const std::map<std::string, std::string>& fields, const std::string& key);

}  // namespace PayNotice
