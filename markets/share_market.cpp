#include "markets/share_market.h"

namespace sevantik {

// Not yet built: the main screen follows.
Transfer ShareMarket::run(Game&) { return {ScreenId::MainScreen}; }

}  // namespace sevantik
