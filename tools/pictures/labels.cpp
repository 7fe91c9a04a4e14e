// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/labels.h"

#include <stdexcept>
#include <string>

namespace sevantik::art {

namespace {

// Holds the words for the pictures as one constant set a language, with a lookup for port names
// and a check on text width. The views point at string literals, so they stay valid for the whole
// run. Letters beyond ASCII are written as code page 437 escapes; the one in "Gro\341er" is octal
// because a hex escape would swallow the "e" after it as another digit.
const Labels kGerman{
    .folder = "",
    .title = "Sevantik",
    .captions = {"Fracht", "Aktien", "Werft", "Preise", "Waren", "Kurse", "Auktion", "Ende"},
    .share = "AKTIE",
    .back = "Hauptmen\x81",
    .sheetHeading = "Werft: Schiffstyp w\x84hlen",
    .tanker = "Tankschiff",
    .freighter = "Frachter",
    .largeFreighter = {"Gro\341er", "Frachter"},
    .combined = {"Kombi-", "Schiff"},
    .liner = {"Passagier-", "schiff"},
    .steamer = {"Fracht-", "dampfer"},
    .heading = "Urkunde",
    .praise = {"In Anerkennung Ihrer besonderen", "und hervorragenden Leistung", "wird Ihnen vom Verband der Reeder",
               "der"},
    .prize = "Frachter in Gold",
    .closing = "verliehen.",
    .signedFor = "F\x81r den Verband der Reeder",
    .seal = "VdR",
    .ports = {},
};

// Only names that differ need a row; shownPortName() passes the others through.
const PortName kEnglishPorts[] = {{"Kapstadt", "Capetown"}, {"Bahrein", "Bahrain"}, {"Kalkutta", "Calcutta"}};

// The association's initials would be "SA", which no German game puts on a
// seal; "SOA" reads as ShipOwners' Association.
const Labels kEnglish{
    .folder = "en",
    .title = "Sevantik",
    .captions = {"Freight", "Shares", "Shipyard", "Prices", "Goods", "Charts", "Auction", "End"},
    .share = "SHARE",
    .back = "Main menu",
    .sheetHeading = "Shipyard: choose a ship",
    .tanker = "Tanker",
    .freighter = "Freighter",
    .largeFreighter = {"Large", "freighter"},
    .combined = {"Combi", "ship"},
    .liner = {"Passenger", "ship"},
    .steamer = {"Steam", "freighter"},
    .heading = "Certificate",
    .praise = {"In recognition of your special", "and outstanding achievement,", "the Shipowners' Association",
               "presents you with the"},
    .prize = "Golden Freighter",
    .closing = "award.",
    .signedFor = "For the Shipowners' Association",
    .seal = "SOA",
    .ports = kEnglishPorts,
};

// The German set must stay first, and a new set reaches callers of labelSets() only once it is
// listed here.
const Labels* const kSets[] = {&kGerman, &kEnglish};

}  // namespace

const Labels& germanLabels() { return kGerman; }

std::span<const Labels* const> labelSets() { return kSets; }

std::string_view shownPortName(const Labels& labels, std::string_view german) {
    for (const PortName& port : labels.ports) {
        if (port.german == german) return port.shown;
    }
    // This is the caller's own view, so it lives only as long as the text behind it.
    return german;
}

void requireRoom(std::string_view text, int width, int room) {
    // An exact fit passes: a text 40 pixels wide goes into a room of 40 and throws at 39.
    if (width <= room) return;
    // Appended: "literal" + string draws a -Wrestrict false alarm from g++ 12 at -O2.
    std::string message(1, '"');
    message += text;
    message += "\" is ";
    message += std::to_string(width);
    message += " pixels wide, room for ";
    message += std::to_string(room);
    throw std::runtime_error(message);
}

}  // namespace sevantik::art
