#include "app/help_texts.h"

#include "platform/cp437.h"

namespace sevantik {

namespace {

// Written here in UTF-8, shown in code page 437. A line holds 34 characters.
constexpr const char* kAlways = "Alt+Enter oder F11: Vollbild\n";

const char* textOf(ScreenId screen) {
    switch (screen) {
    case ScreenId::MainScreen:
        return "Hauptmen\u00fc: ein Klick auf ein Bild\n"
               "\u00f6ffnet es; die Sanduhr beendet\n"
               "den Zug.\n"
               "Ohne Maus: 4 und 6 (oder die\n"
               "Pfeile) f\u00fchren den Zeiger\n"
               "seitw\u00e4rts, 2 und 8 auf und ab,\n"
               "Enter w\u00e4hlt.\n";
    case ScreenId::FreightOffer:
        return "Frachtangebot: die rechte Taste\n"
               "oder R\u00fccktaste wechselt zwischen\n"
               "ja und nein, die linke Taste\n"
               "oder Enter best\u00e4tigt.\n";
    case ScreenId::RouteScreen:
        return "Routen: ein Klick auf einen Monat\n"
               "f\u00fchrt das Schiff zum n\u00e4chsten\n"
               "Hafen; die Kopfzeile f\u00fchrt\n"
               "zur\u00fcck. Mehr als f\u00fcnf Schiffe\n"
               "rollen, Pfeile am Rand zeigen es.\n"
               "Ohne Maus: erst 8 oder 2 (oder\n"
               "die Pfeile), dann 4, 6 oder\n"
               "Enter f\u00fcr den Klick.\n";
    case ScreenId::Shipyard:
        return "Werft: einen Schiffstyp w\u00e4hlen,\n"
               "dann die Marke mit der Maus oder\n"
               "8 und 2 (oder Pfeile) f\u00fchren;\n"
               "Klick oder Enter auf einen Punkt.\n"
               "Gehalten wiederholt die Taste ihn\n"
               "dreimal in der Sekunde. Ein Schiff\n"
               "je Zug, 20 % werden angezahlt.\n";
    case ScreenId::ShipMarket:
        return "Schiffsmarkt: ein Schiff w\u00e4hlen\n"
               "(ohne Maus 8, 2 und Enter); es\n"
               "wird versteigert. Bieten: ein\n"
               "Klick in das eigene Feld oben,\n"
               "ohne Maus die Tasten 1 bis 3,\n"
               "w\u00e4hrend \"zum ersten\" und \"zum\n"
               "zweiten\" laufen.\n";
    case ScreenId::ShareMarket:
        return "Aktienmarkt: eine Firma mit der\n"
               "Marke w\u00e4hlen; die rechte Taste\n"
               "oder R\u00fccktaste wechselt zwischen\n"
               "kaufen und verkaufen, die linke\n"
               "oder Enter best\u00e4tigt; dann die\n"
               "Anzahl tippen, Enter schlie\u00dft.\n";
    case ScreenId::GoodsMarket:
        return "Warenmarkt: eine Ware mit der\n"
               "Marke w\u00e4hlen (ohne Maus 8, 2 und\n"
               "Enter), die Tonnen tippen (bis\n"
               "sechs Zeichen, R\u00fccktaste nimmt\n"
               "eines zur\u00fcck, Enter schlie\u00dft).\n";
    case ScreenId::WorldMarket:
        return "Weltmarkt: die Weltpreise und was\n"
               "jeder Hafen zu welchem Preis\n"
               "verkauft. Ein Klick oder Enter\n"
               "f\u00fchrt zur\u00fcck.\n";
    case ScreenId::ShareBoard:
        return "Aktienkurse: die Kurse der f\u00fcnf\n"
               "Firmen. Ein Klick oder Enter\n"
               "f\u00fchrt weiter. Wer zuerst \u00fcber\n"
               "249 steht, gewinnt.\n";
    case ScreenId::ShipAuction:
        return "Versteigerung: ein Klick in das\n"
               "eigene Feld oben bietet eine\n"
               "Million mehr, ohne Maus die\n"
               "Tasten 1 bis 3, w\u00e4hrend \"zum\n"
               "ersten\" und \"zum zweiten\" laufen.\n"
               "Die Felder der Computer-Reeder\n"
               "nehmen keine Klicks an.\n";
    case ScreenId::ComputerSummary:
        return "Zug eines Computer-Reeders: was\n"
               "er geliefert bekam, bestellt,\n"
               "gefahren, verkauft und gekauft\n"
               "hat. Weiter mit einem Klick\n"
               "oder Enter.\n";
    case ScreenId::Award:
        return "Urkunde: das Spiel ist aus.\n"
               "Escape oder das Schlie\u00dfen des\n"
               "Fensters beendet das Programm.\n";
    default:
        return "Weiter mit einem Klick oder\n"
               "Enter.\n";
    }
}

}  // namespace

std::string helpText(ScreenId screen) { return cp437::fromUtf8(std::string(textOf(screen)) + kAlways); }

std::string startUpHelp() {
    return cp437::fromUtf8(
        "Fragen: Pfeiltasten, der farbige\n"
        "Buchstabe, Enter, Leertaste oder\n"
        "ein Klick w\u00e4hlen. Namen: Enter\n"
        "schlie\u00dft ein Feld; eine leere\n"
        "erste Zeile beginnt neu. Die\n"
        "Spielstufe 1 bis 3 legt fest, wie\n"
        "stark die Kurse der Firmen\n"
        "schwanken, die niemand spielt,\n"
        "und wie oft Nachrichten recht\n"
        "behalten. Computer-Reeder spielen\n"
        "die freien Firmen, St\u00e4rke 1 bis 3.\n" +
        std::string(kAlways));
}

}  // namespace sevantik
