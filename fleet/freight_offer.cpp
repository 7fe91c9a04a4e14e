#include "fleet/freight_offer.h"

namespace sevantik {

// Not yet built: the route screen follows.
Transfer FreightOffer::run(Game&) { return {ScreenId::RouteScreen}; }

}  // namespace sevantik
