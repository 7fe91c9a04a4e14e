// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/pictures.h"

namespace sevantik::art {

// Ties each picture's two file names and block capacities to the function that draws it, for
// callers to loop over.
const PictureInfo (&pictureTable())[5] {
    // Static, so the returned reference stays valid; entries are positional, EGA before CGA, and
    // swapped capacities would still compile.
    static const PictureInfo table[5] = {
        {"aed.ega", "aed.cga", 4237, 4237, drawTitle},
        {"APIC.ega", "APIC.cga", 16012, 8012, drawMainPicture},
        {"w_karte.ega", "w_karte.CGA", 16012, 8012, drawWorldMap},
        {"BPIC.ega", "BPIC.CGA", 16012, 8012, drawShipSheet},
        {"dpic.ega", "dpic.cga", 16012, 8012, drawAward},
    };
    return table;
}

}  // namespace sevantik::art
