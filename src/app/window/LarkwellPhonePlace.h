#pragma once
// Where the phone the `larkwell` program plays stands: in Beijing, where most of the demo
// server's sample people live, with a reverse geocoder that names the place. Every mode of the
// program that runs the app over the demo server installs it at launch, so the screens that
// ask for the phone's city (nearby groups, the city switch, the school chooser, the nearby
// feed) find one as on a phone that is located. Its clock keeps China time (Asia/Shanghai), as
// a phone set up in Beijing does.
namespace LarkwellPhonePlace {

// Puts the phone at the centre of Beijing, gives the geocoder the city's placemark and sets the
// device's time zone to Asia/Shanghai.
void install();

}  // namespace LarkwellPhonePlace
