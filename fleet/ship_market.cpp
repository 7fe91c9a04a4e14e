#include "fleet/ship_market.h"

namespace sevantik {

// Not yet built: the main screen follows.
Transfer ShipMarket::showList(Game&) { return {ScreenId::MainScreen}; }

}  // namespace sevantik
