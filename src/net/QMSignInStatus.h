#pragma once
// The access-token gate asked before most requests.
//
// A token that expires within three days (or has expired) is refreshed while a refresh
// token is at hand: the gate starts the refresh and refuses the request, which is not sent
// and not retried. Guests, tokens without a stored expiry and tokens with no refresh token
// always pass.
class QMSignInStatus {
public:
    static constexpr double kRefreshThreshold = 259200;   // three days, in seconds

    // YES: the request may be sent. NO: a refresh was asked for; do not send.
    static bool isAccessTokenValid();
};
