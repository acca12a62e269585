#pragma once
// What requests to outside services say about the device and its connection: the kind of
// data network, the SIM carrier, the web view's user agent and the public IP address. Class
// operations only; the public address is kept by the login manager.
#include <optional>
#include <string>

class QMGetDeviceInfoService {
public:
    // 0 none, 1 2G, 2 3G, 3 4G, 4 LTE, 5 Wi-Fi. Main thread.
    static unsigned long getNetworktype();
    static std::optional<std::string> getCarrierName();
    // The web view's agent with line feeds and backslashes removed. Main thread.
    static std::string getUserAgent();
    static std::string clearJSONString(const std::string& text);
    // Starts the lookup and answers nothing at once: the address arrives in the login manager.
    static std::optional<std::string> getIpAddress();
    // Reads the public-IP service on a low-priority queue and stores the text, as it came, in
    // the login manager through the account services (nothing when the read fails).
    static void getIp();
    // Reads the plain-text public-IP service at `url` synchronously (background queues only);
    // nothing when the read fails or the reply is not UTF-8 text. Callers take the address of
    // the service where the lookup starts, so a read that runs late asks the service that was
    // configured when it was started.
    static std::optional<std::string> readPublicIP(const std::string& url);
};
