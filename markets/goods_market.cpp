#include "markets/goods_market.h"

namespace sevantik {

// Not yet built: the main screen follows.
Transfer GoodsMarket::run(Game&) { return {ScreenId::MainScreen}; }

}  // namespace sevantik
