#include "fleet/route_screen.h"

namespace sevantik {

// Not yet built: the main screen follows.
Transfer RouteScreen::show(Game&) { return {ScreenId::MainScreen}; }

}  // namespace sevantik
