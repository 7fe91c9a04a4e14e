#include "app/help_texts.h"

#include "texts/catalog.h"

namespace sevantik {

namespace {

// A help is shown in a framed window of 34 characters a line and 12 lines,
// the last of them always this one.
// TRANSLATORS: width 34; the last line of every F1 help
std::string always() { return tr("Alt+Enter oder F11: Vollbild\n"); }

// xgettext takes a translator's comment only for a text that begins on the
// line below it, which clang-format would break off after "tr(".
// clang-format off
std::string textOf(ScreenId screen) {
    switch (screen) {
    case ScreenId::MainScreen:
        // TRANSLATORS: width 34; F1's help on the main screen, at most 11 lines
        return tr("Hauptmenü: ein Klick auf ein Bild\n"
                  "öffnet es; die Sanduhr beendet\n"
                  "den Zug.\n"
                  "Ohne Maus: 4 und 6 (oder die\n"
                  "Pfeile) führen den Zeiger\n"
                  "seitwärts, 2 und 8 auf und ab,\n"
                  "Enter wählt.\n");
    case ScreenId::FreightOffer:
        // TRANSLATORS: width 34; F1's help on the freight offer, at most 11 lines
        return tr("Frachtangebot: die rechte Taste\n"
                  "oder Rücktaste wechselt zwischen\n"
                  "ja und nein, die linke Taste\n"
                  "oder Enter bestätigt.\n");
    case ScreenId::RouteScreen:
        // TRANSLATORS: width 34; F1's help on the routes, at most 11 lines
        return tr("Routen: ein Klick auf einen Monat\n"
                  "führt das Schiff zum nächsten\n"
                  "Hafen; die Kopfzeile führt\n"
                  "zurück. Mehr als fünf Schiffe\n"
                  "rollen, Pfeile am Rand zeigen es.\n"
                  "Ohne Maus: erst 8 oder 2 (oder\n"
                  "die Pfeile), dann 4, 6 oder\n"
                  "Enter für den Klick.\n");
    case ScreenId::Shipyard:
        // TRANSLATORS: width 34; F1's help in the shipyard, at most 11 lines
        return tr("Werft: einen Schiffstyp wählen,\n"
                  "dann die Marke mit der Maus oder\n"
                  "8 und 2 (oder Pfeile) führen;\n"
                  "Klick oder Enter auf einen Punkt.\n"
                  "Gehalten wiederholt die Taste ihn\n"
                  "dreimal in der Sekunde. Ein Schiff\n"
                  "je Zug, 20 % werden angezahlt.\n");
    case ScreenId::ShipMarket:
        // TRANSLATORS: width 34; F1's help on the ship market, at most 11 lines
        return tr("Schiffsmarkt: ein Schiff wählen\n"
                  "(ohne Maus 8, 2 und Enter); es\n"
                  "wird versteigert. Bieten: ein\n"
                  "Klick in das eigene Feld oben,\n"
                  "ohne Maus die Tasten 1 bis 3,\n"
                  "während \"zum ersten\" und \"zum\n"
                  "zweiten\" laufen.\n");
    case ScreenId::ShareMarket:
        // TRANSLATORS: width 34; F1's help on the share market, at most 11 lines
        return tr("Aktienmarkt: eine Firma mit der\n"
                  "Marke wählen; die rechte Taste\n"
                  "oder Rücktaste wechselt zwischen\n"
                  "kaufen und verkaufen, die linke\n"
                  "oder Enter bestätigt; dann die\n"
                  "Anzahl tippen, Enter schließt.\n");
    case ScreenId::GoodsMarket:
        // TRANSLATORS: width 34; F1's help on the goods market, at most 11 lines
        return tr("Warenmarkt: eine Ware mit der\n"
                  "Marke wählen (ohne Maus 8, 2 und\n"
                  "Enter), die Tonnen tippen (bis\n"
                  "sechs Zeichen, Rücktaste nimmt\n"
                  "eines zurück, Enter schließt).\n");
    case ScreenId::WorldMarket:
        // TRANSLATORS: width 34; F1's help on the world market, at most 11 lines
        return tr("Weltmarkt: die Weltpreise und was\n"
                  "jeder Hafen zu welchem Preis\n"
                  "verkauft. Ein Klick oder Enter\n"
                  "führt zurück.\n");
    case ScreenId::ShareBoard:
        // TRANSLATORS: width 34; F1's help on the board of share prices, at most 11 lines
        return tr("Aktienkurse: die Kurse der fünf\n"
                  "Firmen. Ein Klick oder Enter\n"
                  "führt weiter. Wer zuerst über\n"
                  "249 steht, gewinnt.\n");
    case ScreenId::ShipAuction:
        // TRANSLATORS: width 34; F1's help in an auction of a ship, at most 11 lines
        return tr("Versteigerung: ein Klick in das\n"
                  "eigene Feld oben bietet eine\n"
                  "Million mehr, ohne Maus die\n"
                  "Tasten 1 bis 3, während \"zum\n"
                  "ersten\" und \"zum zweiten\" laufen.\n"
                  "Die Felder der Computer-Reeder\n"
                  "nehmen keine Klicks an.\n");
    case ScreenId::ComputerSummary:
        // TRANSLATORS: width 34; F1's help on the summary of a computer shipowner's turn, at most 11 lines
        return tr("Zug eines Computer-Reeders: was\n"
                  "er geliefert bekam, bestellt,\n"
                  "gefahren, verkauft und gekauft\n"
                  "hat. Weiter mit einem Klick\n"
                  "oder Enter.\n");
    case ScreenId::Award:
        // TRANSLATORS: width 34; F1's help on the winner's certificate, at most 11 lines
        return tr("Urkunde: das Spiel ist aus.\n"
                  "Escape oder das Schließen des\n"
                  "Fensters beendet das Programm.\n");
    default:
        // TRANSLATORS: width 34; F1's help on the notices and statements, at most 11 lines
        return tr("Weiter mit einem Klick oder\n"
                  "Enter.\n");
    }
}

}  // namespace

std::string helpText(ScreenId screen) { return textOf(screen) + always(); }

std::string startUpHelp() {
    // TRANSLATORS: width 34; F1's help in the start-up (the questions, the names, the level), at most 11 lines
    return tr("Fragen: Pfeiltasten, der farbige\n"
              "Buchstabe, Enter, Leertaste oder\n"
              "ein Klick wählen. Namen: Enter\n"
              "schließt ein Feld; eine leere\n"
              "erste Zeile beginnt neu. Die\n"
              "Spielstufe 1 bis 3 legt fest, wie\n"
              "stark die Kurse der Firmen\n"
              "schwanken, die niemand spielt,\n"
              "und wie oft Nachrichten recht\n"
              "behalten. Computer-Reeder spielen\n"
              "die freien Firmen, Stärke 1 bis 3.\n") +
           always();
}
// clang-format on

}  // namespace sevantik
