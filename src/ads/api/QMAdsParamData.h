#pragma once
// Device parameters for advert requests in a flat layout of texts: model, system, network,
// carrier, advertising id, web user agent, the advert's and the screen's size. A toolkit piece:
// no request of the app sends it today.
#include <string>

class QMAdsParamData {
public:
    double adWidth = 0;
    double adHeight = 0;

    // The parameters as pretty-printed JSON with every newline and backslash removed.
    std::string dataParam() const;
    // "no network", "2G", "3G", "4G", "LTE" or "Wifi" for the status-bar codes 0 to 5, else "".
    static std::string getNetworktype();
    static std::string networkName(unsigned long code);
    static std::string getCarrierName();
    static std::string getUserAgent();
    static std::string clearJSONString(const std::string& text);
};
